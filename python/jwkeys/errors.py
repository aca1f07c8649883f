"""The exceptions of the package."""


class ExchangeFileError(ValueError):
    """A line of an exchange file that the reader cannot take, raised when a
    drawing is read with ``strict=True``.

    ``line`` is its number (from 1, every line break counted) and ``text``
    the line itself.
    """

    def __init__(self, message: str, line: int, text: str) -> None:
        super().__init__(message)
        self.line = line
        self.text = text
