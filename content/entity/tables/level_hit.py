def level_hit():
    """A hero without equipment has a hit rating of 1.1 and a dodge rating of 0.15 at every level."""
    for level in range(1, 101):
        yield {"id": level, "hitBase": (20 + 4 * level) * 10, "dodgeBase": (10 + 2 * level) * 20 // 3}
