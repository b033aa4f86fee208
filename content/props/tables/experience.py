def experience():
    """Levels 1 to 60. A quick purchase of gold grows with the level, as prices do."""
    for level in range(1, 61):
        yield {"id": level, "nextLevelExperience": 20 * level * (level + 4), "goldPerPurchase": 2000 + 500 * level}
