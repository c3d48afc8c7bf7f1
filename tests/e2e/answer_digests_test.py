"""Whole-answer digests: the program's complete output for every key of the
index plus a few hundred misses, on dictionaries made with fixed seeds, is
compared with SHA-256 digests recorded in answer_digests.txt. Any change in
what a query finds, or in the order of the entries it prints, changes a
digest.

Environment:
  YOMIDEX             the program to run (required)
  YOMIDEX_INDEX_KEYS  the hook that prints every key of the index (required)

Run this file with --record to write answer_digests.txt anew (only when a
change of output is intended).
"""

import private_home  # first: no test touches the real home
import hashlib
import os
import random
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DIGESTS = os.path.join(HERE, "answer_digests.txt")
MAKE_DICTIONARY = os.path.join(ROOT, "tools", "make-dictionary")
CONVERT = os.path.join(ROOT, "tools", "edict-to-yomidex")
EDICT = "/usr/share/edict/edict"
TIMEOUT = 600  # seconds; guards against a hang, measures nothing

# Pieces of the stress dictionaries, EUC-JP: kana of both scripts, kanji, the
# brackets of the format, separators, and the bytes the text-mode layer and
# the parser treat specially.
KANA = [bytes([0xA4, b]) for b in range(0xA1, 0xF4)] + [bytes([0xA5, b]) for b in range(0xA1, 0xF7)]
PIECES = [
    b"\xa1\xda", b"\xa1\xdb",              # reading brackets
    b"\xa1\xd6", b"\xa1\xd7",              # quote brackets
    b"\xa1\xa1", b" ", b"\t", b"\x0b",     # separators
    b"\xa1\xbc", b"\xa1\xa6",              # long mark, middle dot
    b"\xb4\xc1", b"\xbb\xfa",              # kanji
    b"\r", b"\r\n", b"\0", b"#", b"\xa4",  # CR, CR LF, NUL, comment mark, lone lead byte
    b"abc", b"/(n) word/",
]


def stress_line(rng):
    if rng.random() < 0.1:
        return b"\xb8\xec " + b"\xa1\xda" + rng.choice(KANA) + b"\xa1\xdb " + b"x" * rng.randint(1000, 3000)
    parts = []
    for _ in range(rng.randint(0, 14)):
        parts.append(rng.choice(KANA) if rng.random() < 0.55 else rng.choice(PIECES))
    return b"".join(parts)


def stress_dictionary(seed, lines, line_end=b"\n", end_of_text=False):
    rng = random.Random(seed)
    text = b"".join(stress_line(rng) + line_end for _ in range(lines))
    if end_of_text:  # a 0x1A three quarters in; what follows it is not read
        cut = len(text) * 3 // 4
        text = text[:cut] + b"\x1a" + text[cut:]
    return text


def synthetic(lines, seed):
    return subprocess.run([MAKE_DICTIONARY, str(lines), str(seed)], capture_output=True,
                          check=True, timeout=TIMEOUT).stdout


def converted_edict():
    folder = tempfile.mkdtemp(prefix="yomidex-digest-")
    try:
        path = os.path.join(folder, "edict.yomidex")
        subprocess.run([CONVERT, EDICT, path], check=True, timeout=TIMEOUT)
        with open(path, "rb") as f:
            return f.read()
    finally:
        shutil.rmtree(folder)


# name -> a function that makes the dictionary.
DICTIONARIES = {
    "synthetic-3000-seed-1": lambda: synthetic(3000, 1),
    "synthetic-20000-seed-7": lambda: synthetic(20000, 7),
    "stress-lf": lambda: stress_dictionary(11, 3000),
    "stress-crlf": lambda: stress_dictionary(12, 3000, b"\r\n"),
    "stress-end-of-text": lambda: stress_dictionary(13, 2000, b"\n", end_of_text=True),
    "edict": converted_edict,
}


def misses(keys, seed):
    """A few hundred queries near the keys and far from them."""
    rng = random.Random(seed)
    chosen = [rng.choice(keys) for _ in range(100)] if keys else []
    queries = [k + b"x" for k in chosen] + [b"x" + k for k in chosen]
    queries += [k[:-1] for k in chosen if k] + [k.upper() for k in chosen]
    letters = b"aiueokstnhmyrwgzdbpjfv'-"
    queries += [bytes(rng.choice(letters) for _ in range(rng.randint(1, 12))) for _ in range(100)]
    queries += [b"z" * 300, b"\xa4\xad", b"Q", b"quit "]
    return queries


def whole_answer(program, index_keys, dictionary, seed):
    """(digest of stdout, exit status, number of keys) for every key and the
    misses, queried in one run. Answered three times, the same each time:
    from the text alone, from the text while the compiled index file is
    written, and from that file; and with --loose from the text and from the
    file."""
    folder = tempfile.mkdtemp(prefix="yomidex-digest-")
    try:
        path = os.path.join(folder, "dict.txt")
        with open(path, "wb") as f:
            f.write(dictionary)
        with open(os.path.join(folder, "Yomidexconfig.dat"), "wb") as f:
            f.write(b"dict.txt\n")
        keys = subprocess.run([index_keys, path], capture_output=True, check=True,
                              timeout=TIMEOUT).stdout.split(b"\n")[:-1]
        queries = b"\n".join(keys + misses(keys, seed)) + b"\nquit\n"

        cache = os.path.join(folder, "cache")
        environment = {**os.environ, **private_home.cache_environment(cache)}

        def answer(*args, asked=queries):
            done = subprocess.run([program, *args], cwd=folder, input=asked, env=environment,
                                  capture_output=True, timeout=TIMEOUT)
            return done.stdout, done.returncode

        from_text = answer("--no-index-file")
        assert not os.path.exists(cache), "--no-index-file wrote a file"
        while_writing = answer()
        assert len(os.listdir(os.path.join(cache, "yomidex"))) == 1, "no index file written"
        from_file = answer()
        assert while_writing == from_text, "answers differ while the file is written"
        assert from_file == from_text, "answers from the file differ"
        assert answer("--loose") == answer("--loose", "--no-index-file"), "--loose differs"
        # What is on by default for queries in Japanese (deinflection)
        # changes no other answer: with it off, only their answers differ.
        romaji = b"\n".join(q for q in queries.split(b"\n") if all(b < 0x80 for b in q))
        assert answer(asked=romaji) == answer("--no-deinflect", asked=romaji), "romaji differs"
        return hashlib.sha256(from_text[0]).hexdigest(), from_text[1], len(keys)
    finally:
        shutil.rmtree(folder)


def recorded():
    with open(DIGESTS) as f:
        rows = [line.split() for line in f if line.strip() and not line.startswith("#")]
    return {name: (digest, int(status), int(keys)) for name, digest, status, keys in rows}


def available(name):
    return name != "edict" or os.path.exists(EDICT)


class AnswerDigests(unittest.TestCase):
    def test_answers_match_the_recorded_digests(self):
        program = os.path.abspath(os.environ["YOMIDEX"])
        index_keys = os.path.abspath(os.environ["YOMIDEX_INDEX_KEYS"])
        expected = recorded()
        self.assertEqual(sorted(expected), sorted(DICTIONARIES))
        for seed, name in enumerate(DICTIONARIES):
            if not available(name):
                continue
            with self.subTest(name):
                got = whole_answer(program, index_keys, DICTIONARIES[name](), seed)
                self.assertEqual(got, expected[name])


def record(program, index_keys):
    rows = ["# dictionary  sha256-of-whole-answer  exit-status  keys"]
    for seed, name in enumerate(DICTIONARIES):
        if not available(name):
            sys.exit("record: %s is not available" % name)
        digest, status, keys = whole_answer(program, index_keys, DICTIONARIES[name](), seed)
        rows.append("%s %s %d %d" % (name, digest, status, keys))
    with open(DIGESTS, "w") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    if sys.argv[1:] == ["--record"]:
        record(os.path.abspath(os.environ["YOMIDEX"]), os.path.abspath(os.environ["YOMIDEX_INDEX_KEYS"]))
    else:
        unittest.main()
