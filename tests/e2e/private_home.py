"""A home of their own for the programs the tests run: HOME, XDG_CACHE_HOME
and XDG_CONFIG_HOME (and, under a Windows program loader, LOCALAPPDATA)
point into a new temporary folder, removed when the tests end, so that no
test reads or writes the cache or settings of the user who runs them.
Imported first by every test module."""

import atexit
import os
import shutil
import tempfile

HOME = tempfile.mkdtemp(prefix="yomidex-home-")
atexit.register(shutil.rmtree, HOME, True)


def windows_path(path):
    """The name a Windows program under Wine has for the POSIX `path`."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def cache_environment(cache_home):
    """The environment variables that make `cache_home` the user's cache
    folder: the program's own cache is `cache_home`/yomidex."""
    return {"XDG_CACHE_HOME": cache_home, "LOCALAPPDATA": windows_path(cache_home)}


os.environ["HOME"] = HOME
os.environ["XDG_CONFIG_HOME"] = os.path.join(HOME, "config")
os.environ.update(cache_environment(os.path.join(HOME, "cache")))
