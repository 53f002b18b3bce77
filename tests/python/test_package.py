"""What the package says of itself: its stubs hold the functions it has, with their parameters,
and its docstrings are there."""

import ast
import inspect
import re
from pathlib import Path

import kovafilters
from kovafilters import _kova


def stub_functions(module):
    name = module.__name__.rpartition(".")[2]
    stub = Path(kovafilters.__file__).parent / (("__init__" if name == "kovafilters" else name) + ".pyi")
    tree = ast.parse(stub.read_text())
    functions = {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            args = node.args
            functions[node.name] = [a.arg for a in args.args] + (
                ["*" + args.vararg.arg] if args.vararg else [])
    return tree, functions


def test_the_stubs_hold_the_public_functions():
    tree, functions = stub_functions(kovafilters)
    stubbed_all = next(
        ast.literal_eval(node.value) for node in tree.body
        if isinstance(node, ast.Assign) and node.targets[0].id == "__all__")
    assert stubbed_all == kovafilters.__all__
    for name in kovafilters.__all__:
        thing = getattr(kovafilters, name)
        assert inspect.getdoc(thing), name
        if inspect.isfunction(thing):
            parameters = [("*" if p.kind is p.VAR_POSITIONAL else "") + p.name
                          for p in inspect.signature(thing).parameters.values()]
            assert functions[name] == parameters, name
    assert list(kovafilters.Result._fields) == ["output", "messages", "status"]


def test_the_stubs_hold_the_modules_functions():
    _, functions = stub_functions(_kova)
    public = {n for n in dir(_kova) if not n.startswith("_")}
    assert set(functions) == public
    for name, parameters in functions.items():
        # pybind11 writes the signature as the first line of the docstring.
        first = getattr(_kova, name).__doc__.splitlines()[0]
        written = re.findall(r"(\w+):", first[first.index("(") :])
        assert written == parameters, name
    assert _kova.__version__ == kovafilters.__version__
