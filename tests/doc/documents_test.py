"""The documents' examples, run: every session of the README, of doc/*.md
and of the manual's EXAMPLES (a command after "$ ", then what it shows) is
run by the built program and what it shows compared byte for byte, so that
a false example fails the tests. And every option --help names is in the
manual, the one place that lists them all.

A session in Markdown stands in a block fenced as `console`, followed by
what it needs: nothing (the sample dictionary, in the working folder as
`make run` has it), `edict` (Debian's edict, enamdict, kanjidic, skkdic and
MeCab's IPADIC where the session asks for them: skipped, with the reason,
where one is not installed), or `learner` (edict, and sample/learner.config
as the user's settings file). A session whose first line of output is the
prompt is typed at a terminal, each line after a prompt typed there;
another runs through pipes, its standard error after its standard output.
In the manual, a session stands between .nf and .fi under EXAMPLES, on the
sample dictionary.

Environment: YOMIDEX, the program to run (required)."""

import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import private_home  # noqa: E402,F401  (no session touches the real home)

PROGRAM = os.path.abspath(os.environ["YOMIDEX"])
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROMPT = b"Reading to search for: "
TIMEOUT = 60  # seconds; guards against a hang, measures nothing
# What the sessions of each need read, where it is installed.
NEEDS = {
    "": [],
    "edict": ["/usr/share/edict/edict", "/usr/share/edict/enamdict", "/usr/share/edict/kanjidic",
              "/usr/share/skk/SKK-JISYO.L", "/var/lib/mecab/dic/ipadic/sys.dic"],
}
NEEDS["learner"] = NEEDS["edict"]


class Session:
    def __init__(self, where, command, shown, needs):
        self.where, self.command, self.shown, self.needs = where, command, shown, needs

    def typed(self):
        """The lines typed at the terminal, where the session is typed at
        one: what follows each prompt it shows."""
        if self.shown.startswith(PROMPT) and "|" not in self.command and "<" not in self.command:
            return [line[len(PROMPT):] for line in self.shown.split(b"\n")
                    if line.startswith(PROMPT)]
        return None


def sessions_of_lines(where, lines, needs):
    """The sessions of a block's `lines` (bytes, each without its line end)."""
    found, command, shown = [], None, []
    for line in lines + [None]:
        if line is None or line.startswith(b"$ "):
            if command is not None:
                text = b"".join(row + b"\n" for row in shown)
                found.append(Session(where, command, text, needs))
            if line is not None:
                command, shown = line[2:].decode("utf-8"), []
        elif command is not None:
            shown.append(line)
    return found


def markdown_sessions(path):
    sessions = []
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    at = 0
    while at < len(lines):
        fence = re.match(rb"^```console\s*(\w*)\s*$", lines[at])
        if not fence:
            at += 1
            continue
        end = lines.index(b"```", at + 1)
        needs = fence.group(1).decode()
        where = "%s:%d" % (os.path.relpath(path, ROOT), at + 1)
        sessions += sessions_of_lines(where, lines[at + 1:end], needs)
        at = end + 1
    return sessions


def unescaped(roff):
    """A line of the manual's source as it shows."""
    text = roff.decode("utf-8")
    text = re.sub(r"\\\[u([0-9A-F]{4,5})\]", lambda m: chr(int(m.group(1), 16)), text)
    for escape, shown in ((r"\-", "-"), (r"\(aq", "'"), (r"\(dq", '"'), (r"\e", "\\"),
                          (r"\&", "")):
        text = text.replace(escape, shown)
    return text.encode("utf-8")


def manual_sessions(path):
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    start = lines.index(b".SH EXAMPLES")
    end = next(i for i in range(start + 1, len(lines)) if lines[i].startswith(b".SH "))
    sessions, block = [], None
    for number in range(start, end):
        line = lines[number]
        if line == b".nf":
            block = (number, [])
        elif line == b".fi" and block is not None:
            where = "%s:%d" % (os.path.relpath(path, ROOT), block[0] + 1)
            sessions += sessions_of_lines(where, [unescaped(row) for row in block[1]], "")
            block = None
        elif block is not None:
            block[1].append(line)
    return sessions


def all_sessions():
    found = markdown_sessions(os.path.join(ROOT, "README.md"))
    for name in sorted(os.listdir(os.path.join(ROOT, "doc"))):
        if name.endswith(".md"):
            found += markdown_sessions(os.path.join(ROOT, "doc", name))
    return found + manual_sessions(os.path.join(ROOT, "doc", "yomidex.1"))


def at_a_terminal(command, typed, folder, env):
    """What a terminal shows of `command` run at it, `typed` typed after
    each prompt (line ends as LF)."""
    master, slave = pty.openpty()
    process = subprocess.Popen(["/bin/sh", "-c", command], cwd=folder, env=env, stdin=slave,
                               stdout=slave, stderr=slave, start_new_session=True)
    os.close(slave)
    shown, prompts, pending = b"", 0, list(typed)
    deadline = time.monotonic() + TIMEOUT
    try:
        while time.monotonic() < deadline:
            if pending and shown.count(PROMPT) > prompts:
                prompts += 1
                os.write(master, pending.pop(0) + b"\n")
            ready, _, _ = select.select([master], [], [], 0.1)
            if not ready:
                if process.poll() is not None:
                    break
                continue
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
    finally:
        if process.poll() is None:
            process.kill()
        process.wait(TIMEOUT)
        os.close(master)
    return shown.replace(b"\r\n", b"\n")


class Documents(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="yomidex-documents-")

    def tearDown(self):
        shutil.rmtree(self.home)

    def folder_for(self, session):
        """The working folder and environment of `session`."""
        folder = os.path.join(self.home, "work")
        os.makedirs(folder)
        env = {"PATH": os.path.dirname(PROGRAM) + ":/usr/bin:/bin", "HOME": self.home,
               "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
               "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
               "XDG_STATE_HOME": os.path.join(self.home, ".state"), "PAGER": ""}
        if session.needs == "":
            for name in ("sample-dictionary.txt", "Yomidexconfig.dat"):
                shutil.copy(os.path.join(ROOT, "sample", name), folder)
        if session.needs == "learner":
            settings = os.path.join(self.home, ".config", "yomidex")
            os.makedirs(settings)
            shutil.copy(os.path.join(ROOT, "sample", "learner.config"),
                        os.path.join(settings, "config"))
            os.chmod(os.path.join(settings, "config"), 0o600)
        return folder, env

    def shown_by(self, session):
        folder, env = self.folder_for(session)
        typed = session.typed()
        if typed is not None:
            return at_a_terminal(session.command, typed, folder, dict(env, LANG="C.UTF-8"))
        done = subprocess.run(["/bin/sh", "-c", session.command], cwd=folder,
                              env=dict(env, LC_ALL="C.UTF-8"), capture_output=True,
                              timeout=TIMEOUT)
        return done.stdout + done.stderr

    def test_every_session_shows_what_the_document_says(self):
        sessions = all_sessions()
        # The parser finds the sessions of each kind of document.
        for document in ("README.md", "doc/yomidex.1"):
            self.assertTrue(any(s.where.startswith(document + ":") for s in sessions), document)
        for session in sessions:
            with self.subTest(session.where, command=session.command):
                missing = [path for path in NEEDS[session.needs] if not os.path.exists(path)]
                if missing:
                    self.skipTest("not installed: " + ", ".join(missing))
                try:
                    self.assertEqual(self.shown_by(session).decode("utf-8", "replace"),
                                     session.shown.decode("utf-8", "replace"))
                finally:
                    shutil.rmtree(os.path.join(self.home, "work"), True)
                    shutil.rmtree(os.path.join(self.home, ".config"), True)

    def test_the_manual_names_every_option_help_names(self):
        usage = subprocess.run([PROGRAM, "--help"], capture_output=True, timeout=TIMEOUT).stdout
        with open(os.path.join(ROOT, "doc", "yomidex.1"), "rb") as f:
            manual = unescaped(f.read().replace(b"\\fB", b"").replace(b"\\fR", b"")
                               .replace(b"\\fP", b"").replace(b"\\fI", b""))
        options = sorted(set(re.findall(rb"--[a-z][a-z-]*[a-z]", usage)))
        self.assertIn(b"--loose", options)
        self.assertEqual([o for o in options if o not in manual], [])


if __name__ == "__main__":
    unittest.main()
