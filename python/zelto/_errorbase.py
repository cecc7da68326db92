"""The base class of the package's errors: a library call that returned 0."""

from __future__ import annotations


class ZeltoError(Exception):
    """A failed call, described by the calling thread's last error.

    code and location are the two halves of the error value; name and
    location_name their names in ZeltoErrors.h (None where the list has none);
    identifier the ErrorTags identifier "Morvanel:Zelto:<Name>:<Location>";
    the message is the library's text of the error.
    """

    code: int
    location: int
    name: str | None
    location_name: str | None
    identifier: str | None

    def __init__(self, message: str, code: int, location: int, name: str | None,
                 location_name: str | None, identifier: str | None) -> None:
        super().__init__(message)
        self.message = message
        self.code = code
        self.location = location
        self.name = name
        self.location_name = location_name
        self.identifier = identifier

    @property
    def value(self) -> int:
        """The 64-bit error value: the location in the high half, the code in the low."""
        return (self.location << 32) | self.code
