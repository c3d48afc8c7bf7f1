"""End-to-end test on a real dictionary: Debian's EDICT file, converted by
tools/edict-to-yomidex, run through the built program. Skipped when the edict
package is not installed.

Environment:
  YOMIDEX             the program to run (required)
  YOMIDEX_INDEX_KEYS  the hook that prints every key of the index (required)
"""

import private_home  # noqa: F401  (first: no test touches the real home)
import os
import shutil
import subprocess
import tempfile
import unittest

PROGRAM = os.path.abspath(os.environ["YOMIDEX"])
INDEX_KEYS = os.path.abspath(os.environ["YOMIDEX_INDEX_KEYS"])
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONVERT = os.path.join(ROOT, "tools", "edict-to-yomidex")
EDICT = "/usr/share/edict/edict"
PROMPT = b"Reading to search for: "
TIMEOUT = 600  # seconds; guards against a hang, measures nothing


def is_blank(line):
    """A line made only of separators, up to its first NUL."""
    line = line.split(b"\0")[0].replace(b"\xa1\xa1", b"")
    return line.strip(b" \t\n\v\f\r") == b""


@unittest.skipUnless(os.path.exists(EDICT), "the edict package is not installed")
class RealDictionary(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="yomidex-edict-")
        cls.dictionary = os.path.join(cls.folder, "edict.yomidex")
        subprocess.run([CONVERT, EDICT, cls.dictionary], check=True, timeout=TIMEOUT)
        with open(os.path.join(cls.folder, "Yomidexconfig.dat"), "wb") as f:
            f.write(b"edict.yomidex\n")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def answers(self, queries, args=()):
        """The answer to each query, as a list of result lines."""
        done = subprocess.run([PROGRAM, *args], cwd=self.folder,
                              input=b"\n".join(queries) + b"\nquit\n", capture_output=True,
                              timeout=TIMEOUT)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        chunks = done.stdout.split(PROMPT)
        self.assertEqual(chunks[0], b"")
        self.assertEqual(chunks[-1], b"")  # the prompt that met the quit word
        answers = []
        for chunk in chunks[1:-1]:
            self.assertTrue(chunk.endswith(b"\n\n"), chunk[-80:])
            answers.append(chunk[:-2].split(b"\n"))
        self.assertEqual(len(answers), len(queries))
        return answers

    def test_well_known_words(self):
        cases = {
            b"kan'ji": b"kan'ji\t/(n) kanji/Chinese characters/(P)/",
            b"gakkou": b"gakkou\t/(n) school/(P)/",
            b"kyou": b"kyou\t/(n-t) today/this day/(P)/",
            b"kitte": b"kitte\t/(n) stamp (postage)/merchandise certificate/(P)/",
            b"nihon'go": b"nihon'go\t/(n) Japanese (language)/(P)/",
        }
        for query, answer in zip(cases, self.answers(list(cases))):
            with self.subTest(query):
                self.assertIn(cases[query], answer)
        ko_hi = self.answers([b"ko-hi-"])[0]
        self.assertTrue(any(b"coffee" in line for line in ko_hi), ko_hi)

    def test_every_line_is_filed_exactly_once(self):
        with open(self.dictionary, "rb") as f:
            lines = sum(1 for line in f if not is_blank(line.rstrip(b"\n")))
        keys = subprocess.run([INDEX_KEYS, self.dictionary], capture_output=True, check=True,
                              timeout=TIMEOUT).stdout.split(b"\n")[:-1]
        self.assertEqual(len(keys), len(set(keys)))
        found = 0
        for key, answer in zip(keys, self.answers(keys)):
            self.assertNotEqual(answer, [b"No match."], key)
            for line in answer:
                self.assertTrue(line.startswith(key + b"\t"), (key, line))
            found += len(answer)
        self.assertEqual(found, lines)


    def test_no_key_holds_a_star_a_slash_or_a_byte_beyond_ascii(self):
        # So queries that do (patterns, English words, Japanese) answered
        # "No match." before such searches existed.
        keys = subprocess.run([INDEX_KEYS, self.dictionary], capture_output=True, check=True,
                              timeout=TIMEOUT).stdout.split(b"\n")[:-1]
        self.assertGreater(len(keys), 100000)
        self.assertEqual([k for k in keys if b"*" in k or b"/" in k or max(k, default=0) >= 0x80], [])

    def test_searches(self):
        star, prefix, english = self.answers([b"*", b"kan'*", b"/tea ceremony"])
        self.assertEqual(len(star), sum(len(a) for a in self.answers(
            subprocess.run([INDEX_KEYS, self.dictionary], capture_output=True, check=True,
                           timeout=TIMEOUT).stdout.split(b"\n")[:-1])))
        self.assertTrue(all(line.startswith(b"kan'") for line in prefix))
        self.assertIn(b"kan'ji\t/(n) kanji/Chinese characters/(P)/", prefix)
        self.assertTrue(any(line.startswith(b"sadou\t") for line in english), english)
        for line in english:
            self.assertIn(b"tea", line.lower())
            self.assertIn(b"ceremony", line.lower())

    def test_syllable_steps_of_the_fold_leave_every_key_unchanged(self):
        rows = subprocess.run([INDEX_KEYS, "--syllable-steps", self.dictionary], capture_output=True,
                              check=True, timeout=TIMEOUT).stdout.split(b"\n")[:-1]
        changed = [row for row in rows if row.split(b"\t")[0] != row.split(b"\t")[1]]
        self.assertEqual(changed, [])
        self.assertGreater(len(rows), 100000)

    def test_loose_lookup_finds_at_least_what_the_exact_one_finds(self):
        keys = subprocess.run([INDEX_KEYS, self.dictionary], capture_output=True, check=True,
                              timeout=TIMEOUT).stdout.split(b"\n")[:-1]
        exact = self.answers(keys)
        loose = self.answers(keys, args=["--loose"])
        for key, exact_lines, loose_lines in zip(keys, exact, loose):
            # The loose answer holds every line of the exact one, in the same
            # order, and each of its other lines under another key.
            under_key = [line for line in loose_lines if line.startswith(key + b"\t")]
            self.assertEqual(under_key, exact_lines, key)
        for query, key in [(b"tokyo", b"toukyou\t"), (b"shimbun", b"shin'bun'\t"),
                           (b"matcha", b"maccha\t"), (b"koohii", b"ko-hi-\t")]:
            with self.subTest(query):
                self.assertTrue(any(line.startswith(key) for line in
                                    self.answers([query], args=["--loose"])[0]))


if __name__ == "__main__":
    unittest.main()
