"""The build of the Python package kovafilters: its extension module comes from the project's own
CMake build (python/CMakeLists.txt), which holds the one list of its sources; the version is the
project's, from CMakeLists.txt."""

import os
import re
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(kovafilters VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    """Configures a CMake build of the module alone, for the Python running this, and builds it
    into the place where setuptools wants the extension."""

    def build_extension(self, ext):
        import pybind11

        target = Path(self.get_ext_fullpath(ext.name)).resolve()
        tree = Path(self.build_temp).resolve() / "cmake"
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(len(os.sched_getaffinity(0)))
        subprocess.run(
            [
                "cmake", "-S", str(ROOT), "-B", str(tree),
                "-DCMAKE_BUILD_TYPE=Release",
                "-DKOVA_TESTS=OFF",
                "-DKOVA_PYTHON=ON",
                "-DKOVA_PYTHON_REQUIRED=ON",
                f"-DPython_EXECUTABLE={sys.executable}",
                f"-Dpybind11_DIR={pybind11.get_cmake_dir()}",
                f"-DKOVA_PYTHON_PACKAGE_DIR={target.parent}",
            ],
            check=True,
        )
        subprocess.run(["cmake", "--build", str(tree), "--target", "_kova", "-j", jobs], check=True)
        if not target.exists():
            raise RuntimeError(f"the build made no {target.name} in {target.parent}")


setup(
    version=project_version(),
    package_dir={"": "python"},
    packages=["kovafilters"],
    package_data={"kovafilters": ["*.pyi", "py.typed"]},
    ext_modules=[Extension("kovafilters._kova", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    # Beside the CMake build directories (build*/, which git and the source tarball leave out),
    # not in build/, where the tests' CMake build lives.
    options={"build": {"build_base": "build-python"}},
)
