"""Whole answers on Debian's dictionaries, as recorded: a list of queries of
every kind (romaji, kana, words as written, patterns, English, conjugated
words, text, misses) asked of converted edict, edict and enamdict read
directly (plain and gzip), kanjidic with --kanji and two dictionaries at
once, in every output format and with the options that change answers. Each
run's standard output, standard error (hints included, at a terminal) and
exit status are compared with SHA-256 digests recorded in real_answers.txt.
A case whose dictionary is not installed is skipped.

Environment:
  YOMIDEX   the program to run (required)

Run this file with --record to write real_answers.txt anew (only when a
change of output is intended).
"""

import private_home  # first: no test touches the real home
import gzip
import hashlib
import os
import pty
import shutil
import subprocess
import sys
import tempfile
import termios
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RECORDED = os.path.join(HERE, "real_answers.txt")
CONVERT = os.path.join(ROOT, "tools", "edict-to-yomidex")
EDICT = "/usr/share/edict/edict"
ENAMDICT = "/usr/share/edict/enamdict"
KANJIDIC = "/usr/share/edict/kanjidic"
WORD_ORDER = "/usr/share/skk/SKK-JISYO.L"
TIMEOUT = 600  # seconds; guards against a hang, measures nothing

# Words: every kind of query, each once.
WORDS = [
    "kyou", "kitte", "hashi", "kan'ji", "toukyou", "n'", "Kyou", "kyo-", "tokyo", "xyzzy",
    "きょう", "キョウ", "はし", "ｷｮｳ", "今日", "茶道", "東京",
    "kyo*", "*shou", "ちゃ*", "茶*", "*茶", "a*b*c",
    "/tea ceremony", "/water", "/to eat", "/*",
    "tabemashita", "食べました", "しない", "なっています", "たかくない",
    "今日は寿司を食べました。", "一覧表示する", "ファイル名に*は使えません。",
    "kyou wa ii tenki", "  kyou ", "ｋｙｏｕ", "",
]
# Names: what enamdict holds.
NAMES = ["tanaka", "やまだ", "山田", "sato*", "/Tokyo", "ｻﾄｳ"]
# Kanji: a character dictionary's queries.
KANJI = ["cha", "ちゃ", "茶道", "tsugu", "tsu*", "/tea", "/water fall", "xyzzy", "kyou"]

# name -> (dictionaries: [(file, format given?)], options, queries)
EDICT_FAMILY = [("edict.yomidex", False)]
DIRECT = [("edict", True)]
CASES = {
    "converted": (EDICT_FAMILY, [], WORDS),
    "converted-word": (EDICT_FAMILY, ["--format=word"], WORDS),
    "converted-rich": (EDICT_FAMILY, ["--format=rich"], WORDS),
    "converted-json": (EDICT_FAMILY, ["--format=json"], WORDS),
    "converted-best": (EDICT_FAMILY, ["--sort=best", "--format=word"], WORDS),
    "converted-deinflect-best": (EDICT_FAMILY, ["--deinflect", "--sort=best", "--format=rich"],
                                 WORDS),
    "converted-loose": (EDICT_FAMILY, ["--loose", "--format=word"], WORDS),
    "converted-scan": (EDICT_FAMILY, ["--scan", "--format=word"], WORDS),
    "converted-scan-json": (EDICT_FAMILY, ["--scan", "--format=json", "--sort=best"], WORDS),
    "converted-no-scan": (EDICT_FAMILY, ["--no-scan"], WORDS),
    "converted-limit": (EDICT_FAMILY, ["--limit=2", "--format=rich", "--sort=best"], WORDS),
    "converted-kanji-info": (EDICT_FAMILY, ["--kanji-info", "--format=rich"], WORDS),
    "converted-utf8": (EDICT_FAMILY, ["--encoding=utf-8", "--format=word"], WORDS),
    "converted-hints": (EDICT_FAMILY, ["--format=word"], WORDS),
    "converted-hints-loose": (EDICT_FAMILY, ["--loose", "--format=rich"], WORDS),
    "edict": (DIRECT, [], WORDS),
    "edict-json": (DIRECT, ["--format=json", "--sort=best"], WORDS),
    "edict-gz-rich": ([("edict.gz", True)], ["--format=rich", "--deinflect"], WORDS),
    "enamdict": ([("enamdict", True)], ["--format=word"], NAMES),
    "enamdict-json": ([("enamdict", True)], ["--format=json", "--loose"], NAMES),
    "two": (EDICT_FAMILY + [("enamdict", True)], [], WORDS + NAMES),
    "two-word": (EDICT_FAMILY + [("enamdict", True)], ["--format=word", "--sort=best"],
                 WORDS + NAMES),
    "two-rich-scan": (DIRECT + [("enamdict", True)], ["--format=rich", "--scan"], WORDS + NAMES),
    "two-json-limit": (EDICT_FAMILY + [("enamdict", True)], ["--format=json", "--limit=3"],
                       WORDS + NAMES),
    "kanji": ([], ["-k"], KANJI),
    "kanji-word": ([], ["-k", "--format=word"], KANJI),
    "kanji-rich": (EDICT_FAMILY, ["-k", "--format=rich"], KANJI),
    "kanji-json": ([], ["-k", "--format=json", "--limit=4"], KANJI),
}
# The cases run with standard input and standard error at a terminal: the
# hints are part of what is compared.
AT_A_TERMINAL = {"converted-hints", "converted-hints-loose"}


def needed(name):
    dictionaries, options, _ = CASES[name]
    files = [EDICT] + [ENAMDICT for f, _ in dictionaries if f == "enamdict"]
    if "-k" in options or "--kanji-info" in options:
        files.append(KANJIDIC)
    return files


def available(name):
    return all(os.path.exists(f) for f in needed(name))


def make_dictionaries(folder):
    """Converted edict, edict, edict.gz and enamdict in `folder`, of those
    installed."""
    if not os.path.exists(EDICT):
        return
    subprocess.run([CONVERT, EDICT, os.path.join(folder, "edict.yomidex")], check=True,
                   timeout=TIMEOUT)
    shutil.copy(EDICT, os.path.join(folder, "edict"))
    with open(EDICT, "rb") as f, open(os.path.join(folder, "edict.gz"), "wb") as g:
        g.write(gzip.compress(f.read(), mtime=0))
    if os.path.exists(ENAMDICT):
        shutil.copy(ENAMDICT, os.path.join(folder, "enamdict"))


def arguments(name, folder):
    dictionaries, options, _ = CASES[name]
    # Recorded with text read by the dictionary's words (MeCab's runs name
    # their reader).
    args = ["--no-config", "--word-order=" + WORD_ORDER, "--kanji-dictionary=" + KANJIDIC,
            "--text-reader=dictionary"]
    for path, direct in dictionaries:
        if direct:
            args.append("--dictionary-format=edict")
        args.append("--dictionary=" + os.path.join(folder, path))
    return args + options


def typed(name):
    _, options, queries = CASES[name]
    charset = "utf-8" if "--encoding=utf-8" in options else "euc-jp"
    return b"".join(q.encode(charset) + b"\n" for q in queries) + b"quit\n"


def run_piped(program, args, folder, stdin):
    done = subprocess.run([program, *args], cwd=folder, input=stdin, capture_output=True,
                          timeout=TIMEOUT)
    return done.stdout, done.stderr, done.returncode


def run_at_a_terminal(program, args, folder, stdin):
    """Standard input and standard error at a terminal (hints are written),
    standard output through a pipe; the terminal echoes nothing."""
    master, slave = pty.openpty()
    attributes = termios.tcgetattr(slave)
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    environment = {k: v for k, v in os.environ.items() if k != "TERM"}
    process = subprocess.Popen([program, *args], cwd=folder, stdin=slave, stderr=slave,
                               stdout=subprocess.PIPE, env=environment)
    os.close(slave)
    for line in stdin.splitlines(keepends=True):  # within the terminal's line buffer
        os.write(master, line)
    stdout = process.communicate(timeout=TIMEOUT)[0]
    stderr = b""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the terminal is closed: all was read
            break
        if not chunk:
            break
        stderr += chunk
    os.close(master)
    return stdout, stderr, process.returncode


def answers(program, name, folder):
    """(digest of standard output, digest of standard error, exit status)."""
    run = run_at_a_terminal if name in AT_A_TERMINAL else run_piped
    stdout, stderr, status = run(program, arguments(name, folder), folder, typed(name))
    # Standard error names the dictionaries by the folder they were made in.
    stderr = stderr.replace(folder.encode(), b"FOLDER")
    return hashlib.sha256(stdout).hexdigest(), hashlib.sha256(stderr).hexdigest(), status


def recorded():
    with open(RECORDED) as f:
        rows = [line.split() for line in f if line.strip() and not line.startswith("#")]
    return {name: (out, err, int(status)) for name, out, err, status in rows}


class RealAnswers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="yomidex-answers-")
        make_dictionaries(cls.folder)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_answers_are_as_recorded(self):
        program = os.path.abspath(os.environ["YOMIDEX"])
        expected = recorded()
        self.assertEqual(sorted(expected), sorted(CASES))
        for name in CASES:
            if not available(name):
                continue
            with self.subTest(name):
                self.assertEqual(answers(program, name, self.folder), expected[name],
                                 " ".join(arguments(name, "FOLDER")))


def record(program):
    rows = ["# case  sha256-of-stdout  sha256-of-stderr  exit-status"]
    folder = tempfile.mkdtemp(prefix="yomidex-answers-")
    try:
        make_dictionaries(folder)
        for name in CASES:
            if not available(name):
                sys.exit("record: %s is not installed" % " ".join(needed(name)))
            rows.append("%s %s %s %d" % (name, *answers(program, name, folder)))
    finally:
        shutil.rmtree(folder)
    with open(RECORDED, "w") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    if sys.argv[1:] == ["--record"]:
        record(os.path.abspath(os.environ["YOMIDEX"]))
    else:
        unittest.main()
