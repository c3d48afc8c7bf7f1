"""A home of their own for the programs the tests run: HOME, XDG_CACHE_HOME,
XDG_CONFIG_HOME and XDG_STATE_HOME point into a new temporary folder, removed when the tests
end, and YOMIDEX_CONFIG and YOMIDEX_PAGER are unset, so that no test reads or
writes the cache or settings of the user who runs them. Imported first by
every test module.

Under Wine, a Windows program's LOCALAPPDATA is always the Wine prefix's own
(Wine sets it, whatever the environment says): the prefix that
tools/windows-check makes in the build folder, never the user's."""

import atexit
import glob
import os
import shutil
import struct
import tempfile

HOME = tempfile.mkdtemp(prefix="yomidex-home-")
atexit.register(shutil.rmtree, HOME, True)


def windows_path(path):
    """The name a Windows program under Wine has for the POSIX `path`."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def cache_environment(cache_home):
    """The environment variables that make `cache_home` the user's cache
    folder: the program's own cache is `cache_home`/yomidex (not under
    Wine: see wine_cache)."""
    return {"XDG_CACHE_HOME": cache_home}


def wine_cache():
    """The cache of index files of a Windows program under Wine, in the Wine
    prefix that WINEPREFIX names; None where there is none."""
    prefix = os.environ.get("WINEPREFIX")
    found = glob.glob(os.path.join(prefix, "drive_c", "users", "*", "AppData", "Local")) \
        if prefix else []
    found = [f for f in found if os.sep + "Public" + os.sep not in f]
    return os.path.join(found[0], "yomidex") if found else None


def recorded_dictionary(index_file):
    """The dictionary path an index file records (format 6: the 16th of the
    18 sections of the table at byte 136; see index_file_format.h)."""
    with open(index_file, "rb") as f:
        head = f.read(432)
        offset, size = struct.unpack_from("<QQ", head, 136 + 16 * 15)
        f.seek(offset)
        return f.read(size).decode("utf-8", "replace")


os.environ["HOME"] = HOME
os.environ["XDG_CONFIG_HOME"] = os.path.join(HOME, "config")
os.environ["XDG_STATE_HOME"] = os.path.join(HOME, "state")
# Nor are the user's settings or pager, nor the locale: a test sets its own
# (the C locale's charset is none that yomidex converts, so that arguments
# stay bytes as they are).
os.environ["LC_ALL"] = "C"
for variable in ("YOMIDEX_CONFIG", "YOMIDEX_PAGER"):
    os.environ.pop(variable, None)
os.environ.update(cache_environment(os.path.join(HOME, "cache")))
