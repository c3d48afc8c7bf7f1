"""End-to-end tests of the console and each kind of query, in each format (see
e2e_support.py).
"""

import private_home  # first: no test touches the real home
from e2e_support import *  # noqa: F401,F403  (the shared run, checks and dictionaries)
from e2e_support import load_tests  # noqa: F401  (quick or slow cases)


class Console(unittest.TestCase):
    """The query console, byte for byte."""

    def console(self, stdin, dictionary=KANA_DICTIONARY):
        return answered(self, with_dictionary(dictionary), stdin)

    @unittest.skipIf(LAUNCHER, "the POSIX dynamic loader")
    def test_a_run_through_pipes_loads_no_line_editor(self):
        folder = new_folder(with_dictionary(KANA_DICTIONARY))
        try:
            done = subprocess.run([os.path.abspath(PROGRAM)], cwd=folder, input=b"kitte\nq\n",
                                  capture_output=True, timeout=TIMEOUT,
                                  env={**os.environ, "LD_DEBUG": "libs"})
            self.assertEqual(done.stdout, answers([(b"kitte", b"postage stamp")]))
            self.assertIn(b"libc.so", done.stderr)  # the loader says what it loads
            self.assertNotIn(b"libedit", done.stderr)
        finally:
            shutil.rmtree(folder)

    def test_quit_words_end_at_once(self):
        for word in [b"q", b"qu", b"qui", b"quit"]:
            with self.subTest(word):
                self.assertEqual(self.console(word + b"\nkitte\n"), PROMPT)

    def test_near_misses_are_looked_up(self):
        for word in [b"Q", b"QUIT", b"quit ", b" q", b"quitt", b"Quit", b"kitte "]:
            with self.subTest(word):
                self.assertEqual(self.console(word + b"\nq\n"), answers(NO_MATCH))

    def test_queries_match_exactly(self):
        cases = {
            b"kitte": [(b"kitte", b"postage stamp")],
            b"kyou": [(b"kyou", b"today"), (b"kyou", b"capital")],
            b"hashi": [(b"hashi", b"chopsticks"), (b"hashi", b"bridge"), (b"hashi", b"edge")],
            b"kit": NO_MATCH,       # no prefix matching
            b"KITTE": NO_MATCH,     # nor case folding
        }
        for query, result in cases.items():
            with self.subTest(query):
                self.assertEqual(self.console(query + b"\nq\n"), answers(result))

    def test_empty_query_lists_comment_lines(self):
        self.assertEqual(self.console(b"\nq\n"), answers([(b"", b""), (b"", b"")]))
        self.assertEqual(self.console(b"\nq\n", lines("切手 【きって】 x")), answers(NO_MATCH))

    def test_long_queries_keep_their_first_254_bytes(self):
        reading = "か" * 127                 # romaji: 254 bytes
        dictionary = lines("長 【%s】 long" % reading)
        key = b"ka" * 127
        self.assertEqual(self.console(key + b"\nq\n", dictionary), answers([(key, b"long")]))
        over = b"ka" * 150                   # 300 bytes: the rest of the line is discarded
        self.assertEqual(self.console(over + b"\nq\n", dictionary), answers([(key, b"long")]))
        self.assertEqual(self.console(over + b"q\nq\n", dictionary), answers([(key, b"long")]))

    def test_end_of_input_ends_the_console(self):
        self.assertEqual(self.console(b""), PROMPT)
        self.assertEqual(self.console(b"kitte\n"), answers([(b"kitte", b"postage stamp")]))
        self.assertEqual(self.console(b"kitte"), answers([(b"kitte", b"postage stamp")]))

    def test_carriage_return_line_ends(self):
        self.assertEqual(self.console(b"kitte\r\nquit\r\n"), answers([(b"kitte", b"postage stamp")]))
        self.assertEqual(self.console(b"kitte\rx\nq\n"), answers(NO_MATCH))

    def test_a_program_driving_the_console_line_by_line_never_waits(self):
        # One query, then the answer read up to the next prompt before the
        # next query is written: each answer and prompt must come without
        # more input. Then queries written at once are answered alike.
        folder = new_folder(with_dictionary(KANA_DICTIONARY))
        try:
            process = subprocess.Popen(LAUNCHER + [os.path.abspath(PROGRAM)], cwd=folder,
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            try:
                def read_exactly(expected):
                    expected = expected.replace(b"\n", LINE_END)
                    got = b""
                    while len(got) < len(expected):
                        ready, _, _ = select.select([process.stdout], [], [], TIMEOUT)
                        self.assertTrue(ready, "no output; got %r" % got)
                        chunk = os.read(process.stdout.fileno(), len(expected) - len(got))
                        self.assertTrue(chunk, "output ended; got %r" % got)
                        got += chunk
                    self.assertEqual(got, expected)

                read_exactly(PROMPT)
                for query, result in ((b"kitte", [(b"kitte", b"postage stamp")]),
                                      (b"kyou", [(b"kyou", b"today"), (b"kyou", b"capital")]),
                                      (b"kit", NO_MATCH)):
                    process.stdin.write(query + b"\n")
                    process.stdin.flush()
                    read_exactly(answers(result)[len(PROMPT):])
                process.stdin.write(b"kitte\nkit\n")
                process.stdin.flush()
                read_exactly(answers([(b"kitte", b"postage stamp")], NO_MATCH)[len(PROMPT):])
                process.stdin.write(b"q\n")
                process.stdin.close()
                self.assertEqual(process.wait(TIMEOUT), 0)
                self.assertEqual(process.stdout.read(), b"")
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
                if not process.stdin.closed:
                    process.stdin.close()
                process.stdout.close()
        finally:
            shutil.rmtree(folder)


class Search(unittest.TestCase):
    """Wildcard patterns and English words, at the prompt."""

    def ask(self, query, args=()):
        return answered(self, with_dictionary(KANA_DICTIONARY), query + b"\nq\n", args)

    def test_wildcards(self):
        kyou = [(b"kyou", b"today"), (b"kyou", b"capital")]
        # こーひー before コーヒー: equal keys go by the reading as written.
        coffee = [(b"ko-hi-", b"coffee (hiragana reading)"), (b"ko-hi-", b"coffee (kanji)")]
        hashi = [(b"hashi", b"chopsticks"), (b"hashi", b"bridge"), (b"hashi", b"edge")]
        cases = {
            b"k*": [(b"kan'ji", b"Chinese characters")] + [(b"kitte", b"postage stamp")] + coffee + kyou,
            b"*kyou": kyou,
            b"k*ji": [(b"kan'ji", b"Chinese characters")],
            b"h*": hashi + [(b"hon'ya", b"bookshop")],
            b"*[X]*": [(b"[X][X]", b"reading written in kanji")],
            b"*z*": NO_MATCH,
            b"kyou*": kyou,
            # A kanji in a literal part: words as written, in index order.
            euc("*字"): [(b"kan'ji", b"Chinese characters")],
            euc("漢*"): [(b"kan'ji", b"Chinese characters")],
            euc("*茶*"): [(b"maccha", b"green tea")],
            euc("語*"): [(b"[X][X]", b"reading written in kanji")],
            euc("こー*"): coffee,  # kana: keys, as ever
        }
        for query, expected in cases.items():
            with self.subTest(query):
                self.assertEqual(self.ask(query), answers(expected))
        everything = self.ask(b"*")
        self.assertEqual(everything.count(b"\n"), len(KANA_DICTIONARY.splitlines()) + 1)

    def test_loose_wildcards_fold_their_literal_parts(self):
        self.assertEqual(self.ask(b"TOKYO*", ["--loose"]), answers(NO_MATCH))
        self.assertEqual(self.ask(b"KYO*", ["--loose"]),
                         answers([(b"kyou", b"today"), (b"kyou", b"capital")]))
        self.assertEqual(self.ask(b"matcha*", ["--loose"]), answers([(b"maccha", b"green tea")]))
        self.assertEqual(self.ask(b"matcha*"), answers(NO_MATCH))

    def test_english_words(self):
        cases = {
            b"/coffee": [(b"ko-hi-", b"coffee (hiragana reading)"), (b"ko-hi-", b"coffee (kanji)")],
            b"/COFFEE kanji": [(b"ko-hi-", b"coffee (kanji)")],
            b"/kanji, coffee!": [(b"ko-hi-", b"coffee (kanji)")],
            b"/green tea": [(b"maccha", b"green tea")],
            b"/tea green": [(b"maccha", b"green tea")],
            b"/te": NO_MATCH,  # whole words only
            b"/": NO_MATCH,
            b"/ ()": NO_MATCH,
            b"/chop*": NO_MATCH,  # a slash decides: the words are chop
        }
        for query, expected in cases.items():
            with self.subTest(query):
                self.assertEqual(self.ask(query), answers(expected))


class Japanese(unittest.TestCase):
    """Queries in kana or as written, the word in answers, and consoles in
    UTF-8 and Shift_JIS."""

    def ask(self, stdin, args=()):
        return answered(self, with_dictionary(KANA_DICTIONARY), stdin, args)

    def test_kana_katakana_and_headwords(self):
        kyou = [(b"kyou", b"today"), (b"kyou", b"capital")]
        cases = {
            euc("きょう"): kyou,
            euc("キョウ"): kyou,                        # katakana
            euc("今日"): [(b"kyou", b"today")],         # a headword as written
            euc("きって"): [(b"kitte", b"postage stamp")],
            euc("こーひー"): [(b"ko-hi-", b"coffee (hiragana reading)"), (b"ko-hi-", b"coffee (kanji)")],
            euc("珈琲"): [(b"ko-hi-", b"coffee (kanji)")],
            euc("ありがとう"): [(b"arigatou", b"thank you")],  # a word without a reading bracket
            euc("語"): [(b"[X][X]", b"reading written in kanji")],  # its headword; [X] is no romaji
            euc("辞書"): NO_MATCH,                      # kanji that is no headword
            euc("っ"): NO_MATCH,                        # no romaji: not the comments' empty key
            euc("か*"): [(b"kan'ji", b"Chinese characters")],  # a pattern's kana parts
        }
        for query, expected in cases.items():
            with self.subTest(query):
                self.assertEqual(self.ask(query + b"\nq\n"), answers(expected))
        self.assertEqual(self.ask(euc("とうきょう") + b"\nq\n", ["--loose", "--no-scan"]),
                         answers(NO_MATCH))
        self.assertEqual(self.ask(euc("まっちゃ") + b"\nq\n", ["--loose"]),
                         answers([(b"maccha", b"green tea")]))

    def test_the_word_in_answers(self):
        self.assertEqual(self.ask(b"kyou\nhashi\n\nq\n", ["--show-word"]), answers(
            [(b"kyou", euc("今日【きょう】\ttoday")), (b"kyou", euc("京【きょう】\tcapital"))],
            [(b"hashi", euc("箸【はし】\tchopsticks")), (b"hashi", euc("橋【はし】\tbridge")),
             (b"hashi", euc("端【はし】\tedge"))],
            [(b"", b"\t"), (b"", b"\t")]))
        self.assertEqual(self.ask(b"arigatou\nq\n", ["--show-word"]),
                         answers([(b"arigatou", euc("ありがとう\tthank you"))]))

    def test_consoles_in_utf8_and_shift_jis(self):
        for name, codec in (("utf-8", "utf-8"), ("shift_jis", "cp932")):
            with self.subTest(name):
                query = "きょう".encode(codec)
                expected = answers([(b"kyou", "今日【きょう】\ttoday".encode(codec)),
                                    (b"kyou", "京【きょう】\tcapital".encode(codec))])
                self.assertEqual(self.ask(query + b"\nq\n", ["--encoding=" + name, "--show-word"]),
                                 expected)
                # Queries given as arguments are in the console's charset too
                # (on Windows, arguments come in the system's code page).
                if not LAUNCHER:
                    out = run(with_dictionary(KANA_DICTIONARY),
                              args=["--encoding=" + name, "--show-word", query])[0]
                    self.assertEqual(out, expected[len(PROMPT):-len(PROMPT)])
        # Through a pipe, bytes are as they are: EUC-JP.
        self.assertEqual(self.ask(euc("きょう") + b"\nq\n", ["--show-word"]), answers(
            [(b"kyou", euc("今日【きょう】\ttoday")), (b"kyou", euc("京【きょう】\tcapital"))]))

    @unittest.skipIf(LAUNCHER, "Wine's EUC-JP code page has no JIS X 0212")
    def test_glosses_beyond_jis_x_0208_and_malformed_queries(self):
        # (The gloss ends in ASCII: the format steps by two-byte characters.)
        dictionary = euc("饅頭 【まんじゅう】 ") + "manjū ｶﾀｶﾅ x".encode("euc_jp") + b"\n"
        files = with_dictionary(dictionary)
        gloss = "manjū ｶﾀｶﾅ x".encode("utf-8")
        out, err, status = run(files, b"man'juu\n\xff\xe3\x81\nq\n", args=["--encoding=utf-8"])
        self.assertEqual((err, status), (b"", 0))
        self.assertEqual(out, answers([(b"man'juu", gloss)], NO_MATCH))
        out = run(files, "manjū\nq\n".encode("utf-8"), args=["--encoding=utf-8", "--loose"])[0]
        self.assertEqual(out, answers([(b"man'juu", gloss)]))


class Dictionary(unittest.TestCase):
    """Dictionary files through the program: what a query finds."""

    def find(self, dictionary, query):
        return answered(self, with_dictionary(dictionary), query + b"\nq\n")

    def test_romaji_of_readings(self):
        cases = {
            b"kitte": [(b"kitte", b"postage stamp")],
            b"kyou": [(b"kyou", b"today"), (b"kyou", b"capital")],
            b"maccha": [(b"maccha", b"green tea")],
            b"issho": [(b"issho", b"together")],
            b"hon'ya": [(b"hon'ya", b"bookshop")],
            b"kan'ji": [(b"kan'ji", b"Chinese characters")],
            b"gakkou": [(b"gakkou", b"school")],
            b"arigatou": [(b"arigatou", b"thank you")],  # no reading bracket
            b"[X][X]": [(b"[X][X]", b"reading written in kanji")],
            # hiragana reading first, although its line comes later
            b"ko-hi-": [(b"ko-hi-", b"coffee (hiragana reading)"), (b"ko-hi-", b"coffee (kanji)")],
        }
        for query, result in cases.items():
            with self.subTest(query):
                self.assertEqual(self.find(KANA_DICTIONARY, query), answers(result))

    def test_lines_outside_the_format(self):
        long_gloss = b"g" * 3000
        cases = [
            # (what, dictionary bytes, query, result)
            ("line longer than 1023 bytes kept whole", euc("長 【ながい】 ") + long_gloss + b"\n" + lines("次 【つぎ】 next"),
             b"nagai", [(b"nagai", long_gloss)]),
            ("line after a long one", euc("長 【ながい】 ") + long_gloss + b"\n" + lines("次 【つぎ】 next"),
             b"tsugi", [(b"tsugi", b"next")]),
            ("last line without line feed", lines("一 【いち】 one") + euc("二 【に】 two"), b"ni",
             [(b"ni", b"two")]),
            ("CR LF line ends", euc("二 【に】 two\r\n"), b"ni", [(b"ni", b"two")]),
            ("0x1A ends the file", lines("一 【いち】 one") + b"\x1a" + lines("二 【に】 two"), b"ni",
             NO_MATCH),
            ("word alone on its line", lines("ねこ"), b"neko", [(b"neko", b"")]),
            ("unclosed reading bracket", lines("猫 【ねこ"), b"neko", [(b"neko", b"")]),
            ("reading bracket last", lines("猫 【"), b"", [(b"", b"")]),
            ("quote brackets removed", lines("「言葉」 【ことば】 「word」 x"), b"kotoba",
             [(b"kotoba", b"word x")]),
            ("comment lines", lines("# one", "# two", "猫 【ねこ】 cat"), b"",
             [(b"", b""), (b"", b"")]),
        ]
        for what, dictionary, query, result in cases:
            with self.subTest(what):
                self.assertEqual(self.find(dictionary, query), answers(result))


class Loose(unittest.TestCase):
    """--loose: a query finds the entries whose romaji folds alike."""

    def setUp(self):
        with open(SAMPLE, "rb") as f:
            self.files = with_dictionary(f.read())

    def test_common_spellings_find_their_entry_only_with_loose(self):
        cases = {
            b"nihon": [(b"nihon'", b"Japan")],
            b"shinbun": [(b"shin'bun'", b"newspaper")],
            b"shimbun": [(b"shin'bun'", b"newspaper")],
            b"sinbun": [(b"shin'bun'", b"newspaper")],
            b"tokyo": [(b"toukyou", b"Tokyo")],
            "T\u014dky\u014d".encode(): [(b"toukyou", b"Tokyo")],
            b"koohii": [(b"ko-hi-", b"coffee"), (b"ko-hi-", b"coffee (written in katakana)")],
            b"ramen": [(b"ra-men'", b"ramen")],
            b"matcha": [(b"maccha", b"powdered green tea")],
            b"sensei": [(b"sen'sei", b"teacher")],
        }
        for query, result in cases.items():
            with self.subTest(query):
                self.assertEqual(run(self.files, query + b"\nq\n", args=["--loose"]),
                                 (answers(result), b"", 0))
                self.assertEqual(run(self.files, query + b"\nq\n"), (answers(NO_MATCH), b"", 0))

    def test_exact_keys_quit_words_and_misses(self):
        stdin = b"kitte\nkyou\nzzz\nQ\nquit\nkitte\n"
        out, err, status = run(self.files, stdin, args=["--loose"])
        self.assertEqual((err, status), (b"", 0))
        # "Q" folds to "q" but is no quit word: the quit words are recognised
        # as typed, before folding.
        self.assertEqual(out, answers([(b"kitte", b"postage stamp")],
                                      [(b"kyou", b"today; this day"), (b"kyou", b"capital (city)")],
                                      NO_MATCH, NO_MATCH))

    def test_keys_that_fold_alike_are_listed_in_index_order(self):
        dictionary = lines("東京 【とうきょう】 Tokyo", "特許 【とっきょ】 patent",
                           "遠京 【とおきょお】 far capital", "都 【と】 capital",
                           "徒競 【ときょう】 race", "東京 【トウキョウ】 Tokyo (katakana)")
        self.assertEqual(run(with_dictionary(dictionary), b"tokyo\nq\n", args=["--loose"]),
                         (answers([(b"tokyou", b"race"), (b"tookyoo", b"far capital"),
                                   (b"toukyou", b"Tokyo"), (b"toukyou", b"Tokyo (katakana)")]),
                          b"", 0))


class Formats(unittest.TestCase):
    """--format and --color, through pipes."""

    def setUp(self):
        with open(SAMPLE, "rb") as f:
            self.dictionary = f.read()
        self.files = with_dictionary(self.dictionary)

    def test_control_characters_stay_as_stored_through_pipes(self):
        # Only a terminal gets them shown as text; a pipe gets the bytes.
        gloss = b"\x1b]0;title\x07 over\rwritten \x9b" b"2J"
        files = with_dictionary(self.dictionary + euc("制御 【せいぎょ】 ") + gloss + b"\n")
        for args, shown in (((), b"seigyo\t" + gloss),
                            (("--format=word",), b"seigyo\t" + euc("制御【せいぎょ】") + b"\t" + gloss)):
            with self.subTest(args):
                out, err, status = run(files, b"seigyo\n", args=args)
                self.assertEqual((err, status), (b"", 0))
                self.assertIn(shown + b"\n", out)

    def test_json_lines_for_every_entry_and_a_miss(self):
        plain, _, _ = run(self.files, args=["--show-word", "*"])
        entries = plain.count(b"\n") - 1
        out, err, status = run(self.files, b"*\nnothing\nq\n", args=["--format=json"])
        self.assertEqual((err, status), (b"", 0))
        objects = [json.loads(line) for line in out.decode("utf-8").splitlines()]
        # No prompt, no empty line: JSON Lines and nothing else.
        self.assertEqual(len(objects), entries + 1)
        self.assertEqual(objects[-1], {"query": "nothing", "matches": 0})
        source = self.dictionary.decode("euc_jp").split("\n")
        for entry in objects[:-1]:
            self.assertEqual(set(entry), {"query", "key", "headword", "reading", "senses",
                                          "common", "line"})
            self.assertEqual(entry["query"], "*")
            # The line named is the entry's own (quote brackets aside: one
            # that begins a line is kept).
            line = source[entry["line"] - 1].replace("「", "").replace("」", "")
            word = (entry["headword"] or entry["reading"]).replace("「", "")
            self.assertTrue(line.startswith(word), (line, entry))
            for sense in entry["senses"]:
                for gloss in sense["glosses"]:
                    self.assertIn(gloss, line)

    def test_json_is_utf8_whatever_the_console_speaks(self):
        for args, codec in ((["--format=json"], "euc_jp"),
                            (["--format=json", "--encoding=shift_jis"], "cp932")):
            with self.subTest(args):
                # Typed, not given as arguments: under Wine those pass through
                # the system's own conversion.
                out, _, _ = run(self.files, b"kyou\n" + "きょう".encode(codec) + b"\nq\n",
                                args=args)
                lines = [json.loads(line) for line in out.decode("utf-8").splitlines()]
                self.assertEqual([o["headword"] for o in lines], ["今日", "京"] * 2)
                self.assertEqual([o["query"] for o in lines], ["kyou"] * 2 + ["きょう"] * 2)

    def test_rich_blocks_coloured_only_when_asked(self):
        block = euc("今日【きょう】\n  1. today; this day\n\n京【きょう】\n  1. capital (city)\n\n")
        cases = {
            "through a pipe": (["--format=rich"], block),
            "never": (["--format=rich", "--color=never"], block),
            "a pattern shows keys": (["--format=rich", "--color=never"],
                                     block.replace(euc("】\n"), euc("】 [kyou]\n"))),
        }
        for name, (args, expected) in cases.items():
            with self.subTest(name):
                query = "kyo*" if "keys" in name else "kyou"
                self.assertEqual(run(self.files, args=args + [query]), (expected, b"", 0))
        coloured, _, _ = run(self.files, args=["--format=rich", "--color=always", "kyou"])
        self.assertIn(b"\x1b[1m" + euc("今日") + b"\x1b[0m", coloured)
        # plain is never coloured.
        self.assertEqual(run(self.files, args=["--color=always", "kyou"]),
                         (answer((b"kyou", b"today; this day"), (b"kyou", b"capital (city)")), b"",
                          0))


if __name__ == "__main__":
    unittest.main()
