"""End-to-end tests of answers that go beyond the word list: conjugated words,
the word order, text read as words and kanji (see e2e_support.py).
"""

import private_home  # first: no test touches the real home
from e2e_support import *  # noqa: F401,F403  (the shared run, checks and dictionaries)
from e2e_support import load_tests  # noqa: F401  (quick or slow cases)


class Deinflection(unittest.TestCase):
    """--deinflect: a conjugated word finds its dictionary form after its
    own entries, each with a line that says how."""

    def setUp(self):
        self.files = with_dictionary(VERB_DICTIONARY)

    def test_plain_prefaces_each_entry_found_as_a_conjugation(self):
        stdin = b"kitte\ntabemashita\n" + euc("行かなかった") + b"\nzzz\nq\n"
        expected = answers(
            b"kitte\t/(n) stamp/(P)/\n(kiru: te-form)\nkiru\t/(v5r,vt) to cut/\n\n",
            b"(taberu: polite past)\ntaberu\t/(v1,vt) (1) to eat/(2) to live on/(P)/\n\n",
            b"(iku: negative, past)\niku\t/(v5k-s,vi) to go/(P)/\n\n",
            NO_MATCH)
        self.assertEqual(run(self.files, stdin, args=["--deinflect"]), (expected, b"", 0))
        # Without it, the answers as ever.
        self.assertEqual(run(self.files, b"tabemashita\nq\n"), (answers(NO_MATCH), b"", 0))
        self.assertEqual(run(self.files, args=["--deinflect", "itta", "zzz"])[2], 1)

    def test_plain_writes_one_line_for_the_entries_of_one_dictionary_form(self):
        files = with_dictionary(VERB_DICTIONARY + lines("著る 【きる】 /(v1,vt) to wear (old)/"))
        out, err, status = run(files, args=["--deinflect", "kimasu"])
        self.assertEqual((out, err, status), (
            b"(kiru: polite)\nkiru\t/(v1,vt) to wear/(P)/\nkiru\t/(v1,vt) to wear (old)/\n\n",
            b"", 0))

    def test_romaji_that_ends_in_a_bare_n_is_read_with_n_apostrophe(self):
        # No key ends in a bare n: tabemasen is read as tabemasen' too.
        out, err, status = run(self.files, args=["--deinflect", "tabemasen", "tabemasen'"])
        taberu = (b"(taberu: polite negative)\n"
                  b"taberu\t/(v1,vt) (1) to eat/(2) to live on/(P)/\n\n")
        self.assertEqual((out, err, status), (taberu + taberu, b"", 0))
        self.assertEqual(run(self.files, args=["tabemasen"]), (NO_MATCH, b"", 1))

    def test_the_parts_of_a_phrase_typed_with_blanks_are_read_together(self):
        stdin = (b"tabemasen deshita\ntabete iru\n" + euc("食べて いる") + b"\n"
                 + euc("食べて　いる") + b"\ntabete\tiru\nq\n")
        taberu = b"taberu\t/(v1,vt) (1) to eat/(2) to live on/(P)/\n\n"
        expected = answers(b"(taberu: polite negative past)\n" + taberu,
                           *[b"(taberu: te-form, -te iru)\n" + taberu] * 4)
        self.assertEqual(run(self.files, stdin, args=["--deinflect"]), (expected, b"", 0))

    def test_kana_ku_and_an_ichidan_ending_is_no_form_of_kuru(self):
        # 来る in kana is こない, きます, きた: くない, くます, くた are no
        # form of it.
        files = with_dictionary(VERB_DICTIONARY + lines("来る 【くる】 /(vk,vi) to come/(P)/"))
        kuru = b"kuru\t/(vk,vi) to come/(P)/\n\n"
        cases = ((b"konai", b"(kuru: negative)\n" + kuru),
                 (b"kimasu", b"(kiru: polite)\nkiru\t/(v1,vt) to wear/(P)/\n"
                             b"(kuru: polite)\n" + kuru),  # 着ます too
                 (euc("来ない"), b"(kuru: negative)\n" + kuru),
                 (b"kunai", NO_MATCH), (b"kumasu", NO_MATCH), (b"kuta", NO_MATCH),
                 (euc("くさせない"), NO_MATCH))
        stdin = b"".join(query + b"\n" for query, _ in cases) + b"q\n"
        self.assertEqual(run(files, stdin, args=["--deinflect"]),
                         (answers(*[found for _, found in cases]), b"", 0))

    def test_a_query_in_japanese_is_deinflected_unless_asked_not_to(self):
        # Its own entries first; romaji only with --deinflect.
        files = with_dictionary(VERB_DICTIONARY + lines("来る 【くる】 /(vk,vi) to come/(P)/",
                                                        "庫内 【こない】 /(n) inside/"))
        konai = b"konai\t/(n) inside/\n"
        kuru = b"(kuru: negative)\nkuru\t/(vk,vi) to come/(P)/\n"
        for args, query, expected in (([], euc("こない"), konai + kuru),
                                      ([], euc("来ない"), kuru),
                                      ([], b"konai", konai),
                                      (["--no-deinflect"], euc("こない"), konai),
                                      (["--deinflect"], b"konai", konai + kuru)):
            with self.subTest(args=args, query=query):
                self.assertEqual(run(files, query + b"\nq\n", args=args),
                                 (answers(expected + b"\n"), b"", 0))

    def test_other_formats_show_the_chain_of_forms(self):
        word, _, _ = run(self.files, args=["--deinflect", "--format=word", "ikanakatta"])
        self.assertEqual(word, euc("(行く ← negative ← past)\niku\t行く【いく】\t")
                         + b"/(v5k-s,vi) to go/(P)/\n\n")
        rich, _, _ = run(self.files, args=["--deinflect", "--format=rich", "tabemashita"])
        self.assertEqual(rich, euc("食べる【たべる】 (common)\n  食べる ← polite past\n"
                                   "  1. (v1,vt) to eat\n  2. to live on\n\n"))
        out, _, _ = run(self.files, args=["--deinflect", "--format=json", "tabemashita"])
        entry = json.loads(out)
        self.assertEqual(entry["deinflected"], {"from": "tabemashita", "forms": ["polite past"]})
        self.assertEqual(entry["headword"], "食べる")


class DeinflectionOfRealText(unittest.TestCase):
    """--deinflect on the forms text has beyond the textbook's: spoken,
    Kansai, written with kanji; and no form of a word that cannot make it."""

    def test_each_form_finds_its_word_and_no_other(self):
        files = with_dictionary(REAL_TEXT_DICTIONARY)
        cases = (
            ("食べ過ぎました", b"(taberu: -sugiru, polite past)\ntaberu\t/(v1,vt) to eat/(P)/"),
            ("食べずにいる", b"(taberu: -zu ni, -te iru)\ntaberu\t/(v1,vt) to eat/(P)/"),
            ("行かへん", b"(iku: negative (-hen))\niku\t/(v5k-s,vi) to go/(P)/"),
            ("行くまい", b"(iku: -mai)\niku\t/(v5k-s,vi) to go/(P)/"),
            ("買うた", b"(kau: past)\nkau\t/(v5u,vt) to buy/(P)/"),
            ("ありゃ", b"(aru: conditional (-ya))\naru\t/(v5r-i,vi) to be/(P)/"),
            ("為ません", b"(suru: polite negative)\nsuru\t/(vs-i) to do/(P)/"),
            ("愛さない", b"(aisuru: negative)\naisuru\t/(vs-s,vt) to love/(P)/"),
            ("勉強させられました", b"(ben'kyou: causative, potential or passive, polite past)\n"
                                   b"ben'kyou\t/(n,vs) study/(P)/"),
            ("けえへん", b"(kuru: negative (-hen))\nkuru\t/(vk,vi) to come/(P)/"),
            ("ございません", b"(gozaru: polite negative)\ngozaru\t/(v4r,vi) (pol) to be/"),
            ("すげえ", b"(sugoi: spoken)\nsugoi\t/(adj-i) amazing/(P)/"),
            ("静かではありませんでした", b"(shizuka: polite negative past)\n"
                                         b"shizuka\t/(adj-na) quiet/(P)/"),
            ("わかんない", b"(wakaru: negative, spoken)\nwakaru\t/(v5r,vi) to understand/(P)/"),
            # Forms no word of these classes makes.
            ("あらない", None), ("勉強さない", None), ("くない", None), ("静かくない", None),
            ("凄いて", None), ("食べった", None),
        )
        stdin = b"".join(euc(query) + b"\n" for query, _ in cases) + b"q\n"
        expected = answers(*[found + b"\n\n" if found else NO_MATCH for _, found in cases])
        # --no-scan: each query as a whole, not read as text.
        self.assertEqual(run(files, stdin, args=["--deinflect", "--no-scan"]), (expected, b"", 0))

    def test_the_other_formats_name_the_same_forms(self):
        files = with_dictionary(REAL_TEXT_DICTIONARY)
        out, _, _ = run(files, euc("すげえ") + b"\n", args=["--deinflect", "--format=word"])
        self.assertEqual(out, answers(euc("(凄い ← spoken)\nsugoi\t凄い【すごい】\t") +
                                      b"/(adj-i) amazing/(P)/\n\n"))
        out, _, _ = run(files, euc("行かへん") + b"\n", args=["--deinflect", "--format=rich"])
        self.assertIn(euc("  行く ← negative (-hen)\n"), out)
        out, _, _ = run(files, args=["--deinflect", "--format=json", "wakan'nai"])
        entry = json.loads(out)
        self.assertEqual(entry["deinflected"], {"from": "wakan'nai", "forms": ["negative", "spoken"]})


class WordOrder(unittest.TestCase):
    """--sort=best ranks the entries of a reading by the word order of a
    conversion dictionary, irregular spellings last, and a query's own
    entries before those of its dictionary forms."""

    def setUp(self):
        self.files = with_dictionary(WORD_ORDER_DICTIONARY)
        self.files["order.txt"] = WORD_ORDER

    def first_words(self, queries, args):
        stdin = b"".join(query + b"\n" for query in queries) + b"q\n"
        out = answered(self, self.files, stdin, ["--format=word", "--limit=1", *args])
        answers = out.split(b"Reading to search for: ")[1:len(queries) + 1]
        return [answer.split(b"\t")[1] if b"\t" in answer else answer for answer in answers]

    def test_why_says_what_placed_each_entry_shown(self):
        # A line on standard error for each entry shown, after its answer.
        out, err, status = run(self.files, b"taberu\nq\n",
                               args=["--sort=best", "--word-order=order.txt", "--why"])
        self.assertEqual(status, 0)
        self.assertEqual(err.decode("euc_jp").splitlines(), [
            "why: taberu 食べる【たべる】: its own entry; word order: 1 of its reading; "
            "common; 2 senses",
            "why: taberu 喰べる【たべる】: its own entry; irregular spelling; "
            "word order: 2 of its reading; not common; 1 sense",
        ])
        self.assertIn(b"taberu\t", out)
        # --limit: only the entries shown.
        err = run(self.files, b"taberu\nq\n",
                  args=["--sort=best", "--word-order=order.txt", "--why", "--limit=1"])[1]
        self.assertEqual(len(err.splitlines()), 1)

    def test_the_word_people_mean_comes_first(self):
        cases = [
            (b"kyou", euc("今日【きょう】")),  # listed first of its reading
            (b"kiku", euc("聞く【きく】")),  # a tie with 菊: more senses first
            (b"taberu", euc("食べる【たべる】")),  # the irregular spelling last
            (b"tabemashita", euc("食べる【たべる】")),  # ranked as a dictionary form too
            (b"kaitai", euc("解体【かいたい】")),  # its own entry before 書く's -tai
        ]
        found = self.first_words([query for query, _ in cases],
                                 ["--sort=best", "--deinflect", "--word-order=order.txt"])
        for (query, first), answer in zip(cases, found):
            with self.subTest(query=query):
                self.assertTrue(answer.startswith(first), answer)

    def test_plain_answers_are_ranked_the_same(self):
        out, err, status = run(self.files, b"kyou\nkiku\nq\n",
                               args=["--sort=best", "--word-order=order.txt", "--limit=1"])
        self.assertEqual((out, err, status), (answers(
            b"kyou\t/(n-t) today/(P)/\n" + euc("… and 3 more") + b"\n\n",
            b"kiku\t/(v5k,vt) (1) to hear/(2) to listen/(3) to ask/(P)/\n" +
            euc("… and 1 more") + b"\n\n"), b"", 0))

    def test_without_an_order_and_in_index_order_nothing_changes(self):
        # With no word order, common first; in index order, as the index has it.
        self.assertEqual(self.first_words([b"kyou"], ["--sort=best", "--no-word-order"]),
                         [euc("京【きょう】")])
        self.assertEqual(self.first_words([b"kyou"], ["--word-order=order.txt"]),
                         [euc("京【きょう】")])

    def test_an_order_that_cannot_be_read_is_passed_over(self):
        out, err, status = run(self.files, args=["--sort=best", "--word-order=missing.txt",
                                                 "--verbose", "--format=word", "kyou"])
        self.assertEqual(status, 0)
        self.assertTrue(out.startswith(euc("kyou\t京【きょう】")))
        self.assertIn(b"yomidex: the word order missing.txt is not used: ", err)

    @unittest.skipIf(LAUNCHER, "one cache for every folder under Wine")
    def test_an_order_that_cannot_be_found_is_said_where_ranks_are_read(self):
        # Where an index file holds ranks made by no word order, which are
        # then read.
        folder = new_folder(self.files)
        try:
            env = {**os.environ, **private_home.cache_environment(os.path.join(folder, "cache"))}
            args = [os.path.abspath(PROGRAM), "--no-config", "--sort=best",
                    "--word-order=missing.txt", "--verbose", "--format=word", "kyou"]
            for _ in range(2):
                done = subprocess.run(args, cwd=folder, env=env, capture_output=True,
                                      timeout=TIMEOUT)
            self.assertIn(b"yomidex: entry ranks read from ", done.stderr)
            self.assertIn(b"yomidex: the word order missing.txt is not used: ", done.stderr)
        finally:
            shutil.rmtree(folder)

    def test_an_unreadable_order_is_passed_over(self):
        for text in (b"", b"\xff\x00/ /\n" * 1000, b"x /" + b"y/" * 100000 + b"\n"):
            with self.subTest(text=text[:8]):
                self.files["order.txt"] = text
                out, _, status = run(self.files, args=["--sort=best", "--word-order=order.txt",
                                                       "--format=word", "kyou"])
                self.assertEqual(status, 0)
                self.assertTrue(out.startswith(euc("kyou\t京【きょう】")))


class TextAsWords(unittest.TestCase):
    """A query in Japanese that finds nothing as a whole is read as text,
    word after word, each word's answer under it; --scan reads every query
    in Japanese so; romaji and every query found as a whole answer as
    ever."""

    def setUp(self):
        self.files = with_dictionary(TEXT_DICTIONARY)

    def words_of(self, text, args=(TEXT_BY_THE_DICTIONARY,)):
        out = answered(self, self.files, euc(text) + b"\nq\n", args)
        return [line[1:-1].decode("euc_jp") for line in out.replace(PROMPT, b"").split(b"\n")
                if line.startswith(b"[") and line.endswith(b"]")]

    def test_mecab_reads_words_as_a_learner_looks_them_up(self):
        # Where MeCab and its IPADIC dictionary are installed, the default:
        # a verb with what conjugates it, by its dictionary form; particles
        # are no words; --verbose says which reader read.
        args = ["--text-reader=mecab", "--verbose"]
        out, err, status = run(self.files, euc("今日は寿司を食べました。") + b"\nq\n", args=args)
        if b"MeCab is not used" in err:
            self.skipTest(err.decode(errors="replace"))
        self.assertEqual(status, 0)
        self.assertIn(b"yomidex: text read by MeCab with /var/lib/mecab/dic/ipadic", err)
        self.assertEqual(self.words_of("今日は寿司を食べました。", args[:1]),
                         ["今日", "寿司", "食べました"])
        self.assertIn(euc("[食べました]\ntaberu\t"), out)
        # The dictionary's words, as ever, where named.
        self.assertEqual(self.words_of("今日は寿司を食べました。", ["--text-reader=dictionary"]),
                         ["今日", "は", "寿司", "を", "食べました"])
        # Text as it is pasted: ASCII words and a * among it, read as text
        # where it finds nothing as its own kind; as ever by the
        # dictionary's words.
        for text in ("3時に寿司を食べた", "file 寿司*を食べた"):
            with self.subTest(text=text):
                self.assertEqual(self.words_of(text, args[:1]), ["寿司", "食べた"])
                self.assertEqual(run(self.files, euc(text) + b"\nq\n",
                                     args=["--text-reader=dictionary"]), (answers(NO_MATCH), b"", 0))

    def test_mecab_answers_as_a_learner_reads(self):
        # What stands between words on a line of its own, a word answered
        # again only by a line that points to it; grammar looked up, and
        # words answered again, where asked; json gives each piece's role.
        text = euc("今日は寿司を食べた。寿司を食べたい。") + b"\nq\n"
        mecab = ["--text-reader=mecab", "--format=word"]
        if not mecab_reads(self.files):
            self.skipTest("MeCab is not installed")
        today = "[今日]\nkyou\t今日【きょう】\t/(n-t) today/(P)/\n\n"
        sushi = "[寿司]\nsushi\t寿司【すし】\t/(n) sushi/(P)/\n\n"
        ate = "[食べた]\ntaberu\t食べる【たべる】\t/(v1,vt) to eat/(P)/\n\n"
        wa, wo = "[は]\nha\tは\t/(prt) topic marker/(P)/\n\n", "[を]\nwo\tを\t/(prt) object marker/(P)/\n\n"
        cases = (
            ([], today + "  は\n" + sushi + "  を\n" + ate + "  。\n[寿司] see above\n  を\n"
                 "[食べたい] see 食べた above\n  。\n\n"),
            (["--grammar"], today + wa + sushi + wo + ate + "  。\n[寿司] see above\n"
                            "[を] see above\n[食べたい] see 食べた above\n  。\n\n"),
            (["--repeat-words"], today + "  は\n" + sushi + "  を\n" + ate + "  。\n" + sushi
                                 + "  を\n" + ate.replace("食べた]", "食べたい]") + "  。\n\n"),
        )
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(run(self.files, text, args=mecab + args),
                                 (answers(euc(expected)), b"", 0))
        out = answered(self, self.files, text, ["--text-reader=mecab", "--format=json"])
        found = [json.loads(line) for line in out.splitlines()]
        self.assertEqual([(f["segment"]["text"], f.get("pos"), f.get("see")) for f in found[1:]
                          if "key" not in f], [
            ("は", "particle", None), ("を", "particle", None), ("。", "symbol", None),
            ("寿司", None, 3), ("を", "particle", None), ("食べたい", None, 6),
            ("。", "symbol", None)])

    def test_each_sentence_gives_its_words(self):
        cases = [
            # particles, a conjugated verb; punctuation passed over
            ("今日は寿司を食べました。", ["今日", "は", "寿司", "を", "食べました"]),
            ("すしをたべた", ["すし", "を", "たべた"]),            # all in kana
            ("コーヒーを飲む", ["コーヒー", "を"]),               # katakana; 飲む no entry
            ("杯の2abc寿司", ["寿司"]),                           # what begins no word
            # 東京 would leave 都, where no word begins; 東 leaves 京都
            ("東京都", ["東", "京都"]),
            ("ｺｰﾋｰを食べた", ["ｺｰﾋｰ", "を", "食べた"]),  # half-width katakana, shown as typed
        ]
        for text, words in cases:
            with self.subTest(text=text):
                self.assertEqual(self.words_of(text), words)

    def test_each_word_is_answered_as_its_own_query(self):
        out, err, status = run(self.files, euc("寿司を食べました。") + b"\nq\n",
                               args=[TEXT_BY_THE_DICTIONARY])
        self.assertEqual((out, err, status), (answers(
            euc("[寿司]\nsushi\t/(n) sushi/(P)/\n\n") + euc("[を]\nwo\t/(prt) object marker/(P)/\n\n")
            + euc("[食べました]\n(taberu: polite past)\ntaberu\t/(v1,vt) to eat/(P)/\n\n")), b"", 0))
        # --no-deinflect: no conjugated word in text either.
        self.assertEqual(self.words_of("寿司を食べました", ["--no-deinflect"]), ["寿司", "を"])

    def test_romaji_with_blanks_is_read_word_by_word_with_scan(self):
        out, err, status = run(self.files, b"sushi wo  tabemashita\nsushiwo\nq\n",
                               args=["--scan", "--format=word"])
        self.assertEqual((out, err, status), (answers(
            euc("[sushi]\nsushi\t寿司【すし】\t/(n) sushi/(P)/\n\n"
                "[wo]\nwo\tを\t/(prt) object marker/(P)/\n\n"
                "[tabemashita]\n(食べる ← polite past)\n"
                "taberu\t食べる【たべる】\t/(v1,vt) to eat/(P)/\n\n"), NO_MATCH), b"", 0))
        # Without --scan a query of romaji is one query, as ever.
        self.assertEqual(run(self.files, b"sushi wo\nq\n"), (answers(NO_MATCH), b"", 0))

    def test_a_text_is_read_whole_up_to_what_its_reader_reads(self):
        # By the dictionary's words, with --scan, up to 64 KiB (without it,
        # cut as the console cuts a line); by MeCab, as a learner reads,
        # whole up to 1 MiB, --scan or not. Each cut is said.
        sentence = euc("寿司を食べた。")
        mecab = ["--text-reader=mecab", "--repeat-words", "--limit=1"]
        cases = [(["--scan", "--limit=1"], 2 ** 16), (["--limit=1"], 254)]
        if mecab_reads(self.files):
            cases += [(mecab, 2 ** 20), (mecab + ["--scan"], 2 ** 20)]
        for args, most in cases:
            with self.subTest(args=args):
                text = sentence * (max(most, 2 ** 16) // len(sentence) + 1)
                out, err, status = run(self.files, text + b"\nq\n", args=args)
                self.assertEqual(status, 0)
                said = {2 ** 16: b"64 KiB", 2 ** 20: b"1 MiB"}.get(most)
                self.assertEqual((out.count(euc("[食べた]")), err.replace(b"\r\n", b"\n")),
                                 (most // len(sentence),
                                  b"yomidex: a text longer than %s is read up to its first %s\n"
                                  % (said, said) if said else b""))

    @slow
    def test_a_megabyte_of_any_shape_is_read_by_mecab(self):
        # One character again and again, half-width katakana with their
        # marks, control characters, bytes of no charset: each read whole,
        # every piece of it a segment of its json.
        if not mecab_reads(self.files):
            self.skipTest("MeCab is not installed")
        for piece in (euc("あ"), euc("っ"), b"\x8e\xb6\x8e\xde", b"\x01\x7f", b"\xff\xa4",
                      euc("食べ")):
            with self.subTest(piece=piece):
                text = piece * (2 ** 20 // len(piece))
                out, err, status = run(self.files, text + b"\n",
                                       args=["--text-reader=mecab", "--scan", "--format=json"])
                self.assertEqual(status, 0)
                first = out[:out.index(b"\n")]
                self.assertTrue(first.startswith(b'{"query":'), first[:40])

    def test_json_names_each_segment(self):
        out, _, status = run(self.files, euc("寿司、を") + b"\n", args=["--format=json"])
        self.assertEqual(status, 0)
        found = [json.loads(line) for line in out.splitlines()]
        self.assertEqual(found[0], {"query": "寿司、を", "segments": 3})
        self.assertEqual([(f.get("query"), f["segment"], f.get("matches")) for f in found[1:]], [
            (None, {"text": "寿司", "start": 0, "length": 2}, None),
            (None, {"text": "、", "start": 2, "length": 1}, 0),
            (None, {"text": "を", "start": 3, "length": 1}, None),
        ])

    def test_what_a_query_finds_as_a_whole_is_answered_as_ever(self):
        # No key holds a byte of 0x80 or above: romaji answer as ever, and so
        # does a query in Japanese that finds something as a whole.
        for query, expected in ((b"sushiwo", NO_MATCH), (euc("今日"), answer((b"kyou", b"/(n-t) today/(P)/")))):
            with self.subTest(query=query):
                self.assertEqual(run(self.files, query + b"\nq\n"), (answers(expected), b"", 0))
        # --scan reads it as text all the same; --no-scan reads no text.
        self.assertEqual(self.words_of("今日", ["--scan"]), ["今日"])
        self.assertEqual(run(self.files, euc("寿司を") + b"\nq\n", args=["--no-scan"]),
                         (answers(NO_MATCH), b"", 0))
        # A text with no word finds nothing.
        self.assertEqual(run(self.files, euc("、。") + b"\nq\n"), (answers(NO_MATCH), b"", 0))


class Kanji(unittest.TestCase):
    """--kanji answers each query from the character dictionary: the kanji
    of a query that holds kanji, those of a reading, of English words or of
    a pattern, common first; a line of KANJIDIC that is no kanji's is left
    out. No word list is needed."""

    FILES = {"kanji.txt": KANJIDIC}
    KANJI = ["-k", "--kanji-dictionary=kanji.txt"]
    CHA = euc("茶\tチャ サ\ttea\tS9 G2 F1116\n")
    MEI = euc("茗\tミョウ メイ; ちゃ\ttea; tea leaves\tS9\n")
    DOU = euc("道\tドウ トウ; みち\troad-way; street\tS12 G2 F207\n")
    USU = euc("薄\tハク; うす.い\tdilute; weak (tea)\tS16 G8 F500\n")
    TSUGU = euc("継\tケイ; つ.ぐ まま-\tinherit; succeed\tS13 G8 F743\n"
                "亜\tア; つ.ぐ\tAsia; rank next; come after; -ous\tS7 G8 F1509\n")

    def ask(self, queries, args=(), files=None):
        stdin = b"".join(euc(q) + b"\n" for q in queries) + b"q\n"
        return run(files or self.FILES, stdin, args=self.KANJI + list(args))

    def test_each_kind_of_query(self):
        cases = [
            ("cha", self.CHA + self.MEI),  # common first
            ("ちゃ", self.CHA + self.MEI),
            ("茶道", self.CHA + self.DOU),  # each kanji of it, in order
            ("お茶と茶", self.CHA),
            ("tsugu", self.TSUGU),  # つ.ぐ: the whole reading
            ("tsu", self.TSUGU),  # and the part before its okurigana
            ("ko", euc("込\t-こ.む こ.む こ.める\tcrowded; mixture\tS5 G8 F1124\n")),
            # A meaning that is the query's words first, whatever is more
            # common: 薄's "weak (tea)" after.
            ("/tea", self.CHA + self.MEI + self.USU),
            ("/leaves tea", self.MEI),
            ("mi*", self.DOU),
            ("*ou", self.DOU + self.MEI),
            ("utsu", b"No match.\n"),  # its line is too long to be a kanji's
            ("zzz", b"No match.\n"),
        ]
        for query, expected in cases:
            with self.subTest(query=query):
                self.assertEqual(self.ask([query]), (answers(expected + b"\n"), b"", 0))
        # Word answers are the same; the limit counts kanji.
        self.assertEqual(self.ask(["cha"], ["--format=word", "--limit=1"]),
                         (answers(self.CHA + euc("… and 1 more\n\n")), b"", 0))

    def test_json_keeps_every_field_of_the_line(self):
        out, err, status = self.ask(["茶", "zzz", "cha"], ["--format=json", "--limit=1"])
        self.assertEqual((err, status), (b"", 0))
        found = [json.loads(line) for line in out.splitlines()]
        self.assertEqual(found[0], {
            "query": "茶", "kanji": "茶", "on": ["チャ", "サ"], "kun": [], "nanori": [],
            "meanings": ["tea"], "strokes": 9, "grade": 2, "frequency": 1116, "radical": 140,
            "jlpt": 3, "codes": {"jis": "3123", "U": ["8336"], "S": ["10"], "N": ["3959"]},
            "other": ["ZQX9"]})
        self.assertEqual(found[1], {"query": "zzz", "matches": 0})
        self.assertEqual(found[3], {"query": "cha", "more": 1})
        out, _, _ = self.ask(["亜", "道"], ["--format=json"])
        first, second = [json.loads(line) for line in out.splitlines()]
        self.assertEqual((first["kun"], first["nanori"], first["grade"]), (["つ.ぐ"], ["や", "つぎ"], 8))
        self.assertEqual((second["other"], second["codes"]["U"]), (["しんにょう"], ["9053"]))
        self.assertIsNone(json.loads(self.ask(["茗"], ["--format=json"])[0])["frequency"])

    def test_rich_answers_list_common_words_where_a_word_list_is_named(self):
        # Without one (no Yomidexconfig.dat), they list none.
        words = lines("茶道 【さどう】 /(n) tea ceremony/(P)/", "茶碗 【ちゃわん】 /(n) rice bowl/",
                      "お茶 【おちゃ】 /(n) tea/(P)/", "茶色 【ちゃいろ】 /(n) brown/(P)/")
        block = ("亜\n  on: ア\n  kun: つ・ぐ\n  names: や つぎ\n"
                 "  meanings: Asia; rank next; come after; -ous\n"
                 "  numbers: strokes 7, grade 8, frequency 1509, radical 1, old level 1\n\n")
        self.assertEqual(self.ask(["亜"], ["--format=rich"]), (answers(euc(block)), b"", 0))
        files = {**self.FILES, **with_dictionary(words)}
        out, err, status = self.ask(["茶"], ["--format=rich", "--no-word-order"], files)
        self.assertEqual((err, status), (b"", 0))
        self.assertIn(euc("  words: 茶色【ちゃいろ】, 茶道【さどう】\n\n"), out)
        # A word list named that cannot be read fails the run, as ever.
        self.assertEqual(self.ask(["茶"], ["--format=rich", "-d", "missing.txt"], files), (
            b"", b"yomidex: cannot open the dictionary missing.txt: No such file or directory" +
            LINE_END, 1))

    def test_kanji_info_lists_a_rich_entrys_kanji(self):
        files = {**self.FILES, **with_dictionary(lines("茶道 【さどう】 /(n) tea ceremony/"))}
        out, err, status = run(files, b"sadou\n", args=[
            "--format=rich", "--kanji-info", "--kanji-dictionary=kanji.txt"])
        self.assertEqual((err, status), (b"", 0))
        self.assertIn(euc("  1. (n) tea ceremony\n  茶: tea\n  道: road-way; street\n\n"), out)
        out, _, _ = run(files, b"sadou\n", args=["--format=rich", "--kanji-dictionary=kanji.txt"])
        self.assertNotIn(euc("茶: tea"), out)

    def test_a_missing_character_dictionary_fails_as_a_missing_dictionary_does(self):
        for args, status in ((["-k", "--kanji-dictionary=none.txt", "cha"], 2),
                             (["-k", "--kanji-dictionary=none.txt"], 1),
                             (["--format=rich", "--kanji-info", "--kanji-dictionary=none.txt",
                               "-d", "kanji.txt", "x"], 2)):
            with self.subTest(args=args):
                self.assertEqual(run(self.FILES, b"cha\n", args=args), (b"", (
                    b"yomidex: cannot open the character dictionary none.txt: No such file or"
                    b" directory" + LINE_END), status))

    @unittest.skipIf(LAUNCHER, "one cache for every folder under Wine")
    def test_its_index_file_is_its_own(self):
        folder = new_folder(self.FILES)
        try:
            env = {**os.environ, **private_home.cache_environment(os.path.join(folder, "cache"))}
            def start(args):
                return subprocess.run([os.path.abspath(PROGRAM), *args], cwd=folder, env=env,
                                      capture_output=True, timeout=TIMEOUT)
            self.assertEqual(start(self.KANJI + ["cha"]).stdout, self.CHA + self.MEI + b"\n")
            start(["-d", "kanji.txt", "cha"])  # the same file as a word list
            cached = sorted(os.path.basename(f) for f in
                            glob.glob(os.path.join(folder, "cache", "yomidex", "*.ydx")))
            self.assertEqual(len(cached), 2, cached)
            self.assertTrue(cached[0].endswith(".kanji.ydx"), cached)
            self.assertEqual(cached[0].replace(".kanji.ydx", ".ydx"), cached[1])
            again = start(self.KANJI + ["--verbose", "cha"])
            self.assertEqual(again.stdout, self.CHA + self.MEI + b"\n")
            self.assertIn(b"index read from", again.stderr)
        finally:
            shutil.rmtree(folder)


if __name__ == "__main__":
    unittest.main()
