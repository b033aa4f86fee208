"""The one error that the content build reports to its user."""


class ContentError(Exception):
    """A fault in the content sources. The message starts with "file:line: " wherever the place is known."""
