"""What the package says of itself: its stubs hold the functions it has, with their parameters,
its docstrings are there, and the README's example does what it says."""

import ast
import inspect
import re
from pathlib import Path

import kovafilters
from kovafilters import _kova
from kovarun import kovaconv, source_dir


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


def test_the_readmes_folder_example_converts_a_folder(tmp_path, monkeypatch, kova_texts, capsys):
    readme = (source_dir() / "README.md").read_text(encoding="utf-8")
    after = readme[readme.index("<!-- example: a folder converted -->"):]
    code = re.search(r"```python\n(.*?)```", after, re.S).group(1)
    old = tmp_path / "OLD"
    old.mkdir()
    names = {}
    for number, (name, data, dosv) in enumerate(kova_texts):
        names[f"DOC{number}.TXT"] = (data, dosv)
        (old / f"DOC{number}.TXT").write_bytes(data)
    korean = (source_dir() / "tests" / "data" / "korean_prose.txt").read_bytes()
    (old / "MODERN.TXT").write_bytes(korean)
    monkeypatch.chdir(tmp_path)
    exec(compile(code, "README.md", "exec"), {})
    for name, (data, dosv) in names.items():
        assert (tmp_path / "new" / name).read_bytes() == kovaconv(input=data).out, name
    assert not (tmp_path / "new" / "MODERN.TXT").exists()
    assert "MODERN.TXT: utf-8 already" in capsys.readouterr().out
