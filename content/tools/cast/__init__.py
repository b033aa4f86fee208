"""Animated figures and effects, with the frame data and table rows that bind them."""
