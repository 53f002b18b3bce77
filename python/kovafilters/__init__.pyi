from _typeshed import ReadableBuffer as _Buffer
from typing import Literal, NamedTuple

__all__ = ["Result", "guess", "oskant", "veldra"]
__version__: str

class Result(NamedTuple):
    output: bytes
    messages: str
    status: int

def guess(data: _Buffer) -> Literal["pc98", "dosv", "none", "utf-8", "euc-kr"]: ...
def veldra(data: _Buffer, *options: str) -> Result: ...
def oskant(data: _Buffer, *options: str) -> Result: ...
