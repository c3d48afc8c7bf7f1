"""End-to-end tests of dictionaries as published (the edict family) and several
at once (see e2e_support.py).
"""

import private_home  # first: no test touches the real home
from e2e_support import *  # noqa: F401,F403  (the shared run, checks and dictionaries)
from e2e_support import load_tests  # noqa: F401  (quick or slow cases)


class DictionaryFormats(unittest.TestCase):
    """--dictionary-format=edict reads edict, edict2 and enamdict as they
    are published, compressed with gzip or not; without it a file is read as
    a word list, as ever, with a note where it looks like one of them."""

    def ask(self, dictionary, queries, args=("--dictionary-format=edict",), name=b"dict.txt"):
        stdin = b"".join(euc(q) + b"\n" for q in queries) + b"q\n"
        return run(with_dictionary(dictionary, name), stdin, args=list(args))

    def test_each_format_answers_as_its_word_list_would(self):
        cases = [
            (EDICT, ["taberu", "ano"], answers(
                [(b"taberu", b"/(v1,vt) to eat/(P)/")], [(b"ano", b"/(adj-pn) that/(P)/")])),
            (EDICT2, ["wakaru", "解る", "kon'nichi", "kyou"], answers(
                [(b"wakaru", b"/(v5r,vi) to understand/(P)/")] * 2,
                [(b"wakaru", b"/(v5r,vi) to understand/(P)/")],
                [(b"kon'nichi", b"/(n-t) today/(P)/")],  # restricted to 今日
                [(b"kyou", b"/(n-t) today/(P)/"), (b"kyou", b"/(iK) (n-t) today/(P)/")])),
            (ENAMDICT, ["yamada"], answers([(b"yamada", b"/(s) Yamada/")])),
            (gzip.compress(EDICT), ["taberu"], answers([(b"taberu", b"/(v1,vt) to eat/(P)/")])),
        ]
        for dictionary, queries, expected in cases:
            with self.subTest(queries=queries):
                self.assertEqual(self.ask(dictionary, queries), (expected, b"", 0))
        # A compressed word list, with --dictionary-format=wordlist.
        self.assertEqual(self.ask(gzip.compress(KANA_DICTIONARY), ["kitte"],
                                  ["--dictionary-format=wordlist"]),
                         (answers([(b"kitte", b"postage stamp")]), b"", 0))

    def test_json_gives_edict2s_entry_number(self):
        out, err, status = self.ask(EDICT2, ["wakaru"], ["--dictionary-format=edict",
                                                         "--format=json"])
        found = [json.loads(line) for line in out.splitlines()]
        self.assertEqual([(f["headword"], f["sequence"]) for f in found],
                         [("分かる", 1606560), ("解る", 1606560)])
        self.assertEqual(found[0]["senses"][-1]["glosses"], ["to understand"])

    def test_without_the_option_a_note_names_it_and_answers_stay(self):
        for dictionary, said in ((EDICT, b"begins as edict's files do"),
                                 (gzip.compress(KANA_DICTIONARY), b"is compressed with gzip")):
            with self.subTest(said=said):
                plain = self.ask(dictionary, ["taberu"], args=[])
                self.assertEqual(plain[1:], (b"", 0))  # no note through pipes
                out, err, status = self.ask(dictionary, ["taberu"], args=["--verbose"])
                self.assertEqual((out, status), (plain[0], 0))
                self.assertIn(b"yomidex: dict.txt " + said + b": --dictionary-format=edict", err)

    def test_a_corrupt_or_cut_gzip_file_fails_and_says_where(self):
        whole = gzip.compress(EDICT * 50)
        for damaged, said in ((whole[:len(whole) // 2], b"before its stream does"),
                              (whole[:10] + b"\xff" * 8 + whole[18:], b"is damaged at byte ")):
            with self.subTest(said=said):
                out, err, status = self.ask(damaged, ["taberu"])
                self.assertEqual((out, status), (b"", 1))
                # Said through a pipe too, an option being given.
                self.assertIn(b"yomidex: the compressed dictionary dict.txt ", err)
                self.assertIn(said, err)
                out, err, status = run(with_dictionary(damaged), args=[
                    "--dictionary-format=edict", "--verbose", "taberu"])
                self.assertEqual(status, 2)


class ThroughAPipe(unittest.TestCase):
    """A dictionary read through a pipe is read once, whole: whether it is
    compressed is asked of the bytes read."""

    @unittest.skipIf(LAUNCHER, "POSIX pipes")
    def test_a_piped_dictionary_loses_no_entry(self):
        entries = [euc("語%d [ご] /(n) word %d/" % (i, i)) for i in range(400)]
        text = b"\n".join(entries) + b"\n"
        self.assertGreater(len(text), 2 * 4096)
        for name, piped in (("as it is", text), ("compressed", gzip.compress(text))):
            with self.subTest(name):
                out, err, status = run({}, piped, args=["--no-config", "--dictionary-format=edict",
                                                        "-d", "/dev/stdin", "go"])
                self.assertEqual((err, status), (b"", 0))
                self.assertEqual(out.count(b"\n"), 401)  # every entry, and the closing line


class SeveralDictionaries(unittest.TestCase):
    """--dictionary given more than once: each query is answered from each
    in turn, as one answer; json names each entry's dictionary only then."""

    FILES = {"words.txt": lines("今日 【きょう】 today", "京 【きょう】 capital"),
             "names.txt": ENAMDICT + lines("京 [きょう] /(f) Kyou/"),
             "other/more.txt": lines("京 【きょう】 more")}
    BOTH = ["-d", "words.txt", "--dictionary-format=edict", "-d", "names.txt"]

    def files(self):
        return {"other": None, **self.FILES}

    def test_each_in_turn_as_one_answer(self):
        out, err, status = run(self.files(), b"kyou\nyamada\nkitte\nq\n", args=self.BOTH)
        self.assertEqual((out, err, status), (answers(
            [(b"kyou", b"today"), (b"kyou", b"capital"), (b"kyou", b"/(f) Kyou/")],
            [(b"yamada", b"/(s) Yamada/")], NO_MATCH), b"", 0))
        # The limit counts the whole answer; word answers name each part.
        out, _, _ = run(self.files(), b"kyou\nq\n",
                        args=self.BOTH + ["--limit=2", "--format=word", "-d", "other/more.txt"])
        self.assertEqual(out, answers(euc(
            "<words.txt>\nkyou\t今日【きょう】\ttoday\nkyou\t京【きょう】\tcapital\n"
            "… and 2 more\n\n")))

    def test_json_names_the_dictionary_only_where_several_answer(self):
        out, _, _ = run(self.files(), b"yamada\n", args=self.BOTH + ["--format=json"])
        self.assertEqual(json.loads(out)["dictionary"], "names.txt")
        out, _, _ = run(self.files(), b"kyou\n", args=["-d", "words.txt", "--format=json"])
        self.assertNotIn("dictionary", json.loads(out.splitlines()[0]))

    @unittest.skipIf(LAUNCHER, "links")
    def test_the_same_file_named_again_is_answered_from_once(self):
        folder_files = self.files()
        once = run(folder_files, args=["-d", "words.txt", "--format=word", "kyou"])
        for again in (["-d", "words.txt", "-d", "words.txt"],
                      ["-d", "words.txt", "-d", "./other/../words.txt"]):
            with self.subTest(again[3]):
                out, err, status = run(folder_files, args=again + ["--format=word", "kyou"])
                self.assertEqual((out, err, status), once)

    def test_a_missing_dictionary_fails_the_run_naming_it(self):
        out, err, status = run(self.files(), args=self.BOTH + ["-d", "missing.txt", "--verbose",
                                                               "kyou"])
        self.assertEqual((out, status), (b"", 2))


if __name__ == "__main__":
    unittest.main()
