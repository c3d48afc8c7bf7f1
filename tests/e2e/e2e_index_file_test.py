"""End-to-end tests of the compiled index file: which is trusted and used, when
one is written, and what a damaged or forged one does (see e2e_support.py).
"""

import private_home  # first: no test touches the real home
from e2e_support import *  # noqa: F401,F403  (the shared run, checks and dictionaries)
from e2e_support import load_tests  # noqa: F401  (quick or slow cases)

# A KANJIDIC of three kanji: 道 more frequent than 湯.
TEA_KANJIDIC = lines("茶 3123 U8336 B140 G2 S9 F1116 チャ サ {tea}",
                     "湯 4572 U6e6f B85 G3 S12 F1356 トウ ゆ {hot water}",
                     "道 3B3B U9053 B162 G2 S12 F207 ドウ みち {road-way}")


class IndexFile(unittest.TestCase):
    """The compiled index file: written once into the user's cache, used
    while it matches the dictionary, never when the dictionary changed;
    beside the dictionary only when asked, and read from there first."""

    STAMP = lines("切手 【きって】 postage stamp")
    OTHER = lines("切手 【きって】 other stamp!")  # the same size
    LONGER = lines("切手 【きって】 postage stamp", "今日 【きょう】 today")

    @classmethod
    def setUpClass(cls):
        # Dictionaries older than the file system's coarsest clock, so that
        # their index files do not need their text checked: what must tell a
        # change is the identity alone.
        cls.folders = []
        for _ in range(11):
            cls.folders.append(new_folder({**with_dictionary(cls.STAMP), "b.txt": cls.OTHER},
                                          "yomidex-index-"))
        if not LAUNCHER and os.geteuid() == 0:
            # A dictionary of another user's, whose index file that user may
            # make (see test_files_of_other_owners).
            os.chown(os.path.join(cls.folders[10], "dict.txt"), NOBODY, NOBODY)
        # Two word orders that put 今日 and 京 the other way round.
        cls.folders.append(new_folder({
            **with_dictionary(WORD_ORDER_DICTIONARY), "a.txt": WORD_ORDER,
            "b.txt": WORD_ORDER.replace(euc("/今日/京/"), euc("/京/今日/"))}, "yomidex-index-"))
        # Two words of one English meaning, and a KANJIDIC of their kanji.
        cls.folders.append(new_folder({
            **with_dictionary(lines("茶の湯 【ちゃのゆ】 /(n) tea ceremony/(P)/",
                                    "茶道 【さどう】 /(n) tea ceremony/(P)/")),
            "kanji.txt": TEA_KANJIDIC}, "yomidex-index-"))
        time.sleep(2.2)

    @classmethod
    def tearDownClass(cls):
        for folder in cls.folders:
            shutil.rmtree(folder, ignore_errors=True)

    def setUp(self):
        if LAUNCHER:  # one cache for every folder: emptied for each test
            shutil.rmtree(private_home.wine_cache(), ignore_errors=True)

    @staticmethod
    def cache_of(folder):
        """The program's cache of index files when run in `folder` (see
        environment)."""
        return private_home.wine_cache() if LAUNCHER else os.path.join(folder, "cache", "yomidex")

    @staticmethod
    def environment(folder, **changes):
        """The environment of a run in `folder`: its cache in the folder."""
        return {**os.environ, **private_home.cache_environment(os.path.join(folder, "cache")),
                **changes}

    def index_of(self, folder, name="dict.txt"):
        """The index file of the dictionary `name` in the cache of `folder`;
        None where there is none."""
        found = glob.glob(os.path.join(self.cache_of(folder), glob.escape(name) + "-*.ydx"))
        if LAUNCHER:  # of this folder's dictionary, not another's of the same name
            path = private_home.windows_path(os.path.join(folder, name)).lower()
            found = [f for f in found if private_home.recorded_dictionary(f).lower() == path]
        self.assertLessEqual(len(found), 1, found)
        return found[0] if found else None

    def start(self, folder, args=("kitte",), env=None):
        return subprocess.run(LAUNCHER + [os.path.abspath(PROGRAM), *args], cwd=folder,
                              capture_output=True, timeout=TIMEOUT,
                              env=env or self.environment(folder))

    def ask(self, folder, args=("kitte",), env=None):
        done = self.start(folder, args, env)
        # 1 where a query found nothing.
        found_nothing = NO_MATCH in done.stdout.replace(b"\r\n", b"\n")
        self.assertEqual((done.stderr, done.returncode), (b"", 1 if found_nothing else 0))
        return text_of(done.stdout)

    def verbose(self, folder, args=("kitte",), env=None):
        """What --verbose says of where the index came from, a line each."""
        done = self.start(folder, ["--verbose", *args], env)
        self.assertEqual(done.returncode, 0)
        return done.stderr.replace(b"\r\n", b"\n").splitlines()

    def temporary_files(self, folder):
        return [n for n in os.listdir(folder) if n.endswith(".tmp")]

    def first_start(self, folder):
        self.assertEqual(self.ask(folder), answer((b"kitte", b"postage stamp")))
        index = self.index_of(folder)
        self.assertIsNotNone(index)
        self.assertEqual(self.temporary_files(self.cache_of(folder)), [])
        self.assertEqual([n for n in os.listdir(folder) if n.endswith(".ydx")], [])
        return index

    def test_written_once_and_used_while_the_dictionary_is_unchanged(self):
        folder = self.folders[0]
        index = self.first_start(folder)
        written = os.stat(index)
        self.assertEqual(self.ask(folder), answer((b"kitte", b"postage stamp")))
        self.assertEqual(self.ask(folder, ["--loose", "kite"]), NO_MATCH)  # adds the loose index
        self.assertEqual(self.ask(folder, ["--loose", "KITTE"]), answer((b"kitte", b"postage stamp")))
        again = os.stat(index)
        self.assertEqual(self.ask(folder), answer((b"kitte", b"postage stamp")))
        self.assertEqual(os.stat(index).st_ino, again.st_ino)  # used, not written again
        self.assertGreaterEqual(again.st_size, written.st_size)

    def test_json_numbers_lines_as_published_from_the_text_and_the_file(self):
        # An edict2 line gives a line for each headword: the lines after it
        # keep their numbers in the file, whether the text or its index file
        # answers, compressed or not.
        dictionary = lines("亜;阿 [あ] /first/EntL1/", "唖 [い] /second/", "", "愛 [あい] /love/")
        for name, data in ((b"d.txt", dictionary), (b"d.gz", gzip.compress(dictionary))):
            with self.subTest(name=name):
                folder = new_folder(with_dictionary(data, name), "yomidex-index-")
                self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
                args = ["--dictionary-format=edict", "--format=json", "i", "a", "ai"]
                for said in (b"index built from the text", b"index read from"):
                    done = self.start(folder, ["--verbose", *args])
                    self.assertIn(said, done.stderr)
                    found = [json.loads(line) for line in done.stdout.splitlines()]
                    self.assertEqual([(f["headword"], f["line"]) for f in found],
                                     [("唖", 2), ("亜", 1), ("阿", 1), ("愛", 4)])

    def test_every_change_of_the_dictionary_makes_the_file_unused(self):
        def rewrite(folder, path):
            with open(path, "wb") as f:
                f.write(self.LONGER)

        def append(folder, path):
            with open(path, "ab") as f:
                f.write(lines("今日 【きょう】 today"))

        def same_size(folder, path):
            with open(path, "r+b") as f:
                f.write(self.OTHER)

        def same_size_old_time(folder, path):  # touch -r puts the old time back
            before = os.stat(path)
            same_size(folder, path)
            os.utime(path, ns=(before.st_atime_ns, before.st_mtime_ns))

        def replaced_by_rename(folder, path):
            with open(path + ".new", "wb") as f:
                f.write(self.OTHER)
            os.utime(path + ".new", ns=(os.stat(path).st_atime_ns, os.stat(path).st_mtime_ns))
            os.rename(path + ".new", path)

        def within_the_same_second(folder, path):  # right after the file was written
            same_size_old_time(folder, path)

        def configuration_names_another_file(folder, path):
            # Its index file put beside the other, where it is read first.
            shutil.copy(self.index_of(folder), os.path.join(folder, "b.txt.ydx"))
            with open(os.path.join(folder, CONFIG), "wb") as f:
                f.write(b"b.txt\n")

        cases = [rewrite, append, same_size, same_size_old_time, replaced_by_rename,
                 within_the_same_second, configuration_names_another_file]
        queries = ["kitte", "kyou"]
        for folder, change in zip(self.folders[1:], cases):
            with self.subTest(change.__name__):
                self.first_start(folder)
                before = self.ask(folder, queries)
                change(folder, os.path.join(folder, "dict.txt"))
                truth = self.ask(folder, ["--no-index-file"] + queries)
                self.assertNotEqual(truth, before)
                self.assertEqual(self.ask(folder, queries), truth)

    def test_hostile_files_are_used_correctly_or_ignored(self):
        expected = answers([(b"kitte", b"postage stamp")])
        folder = new_folder(with_dictionary(self.STAMP), "yomidex-index-")
        try:
            self.ask(folder)
            with open(self.index_of(folder), "rb") as f:
                good = f.read()
        finally:
            shutil.rmtree(folder)
        flipped = bytearray(good)
        flipped[len(good) // 2] ^= 1
        cases = {
            "empty": b"",
            "garbage": b"x" * 5000,
            "truncated": good[: len(good) // 2],
            "a bit flipped in the data": bytes(flipped),
            "a folder": None,
        }
        for name, content in cases.items():  # beside the dictionary, where it is read first
            with self.subTest(name):
                self.assertEqual(run({**with_dictionary(self.STAMP), "dict.txt.ydx": content},
                                     b"kitte\nq\n"), (expected, b"", 0))

    @unittest.skipIf(LAUNCHER, "links")
    def test_links_to_devices_and_links_to_dictionaries(self):
        folder = tempfile.mkdtemp(prefix="yomidex-index-")
        try:
            os.mkdir(os.path.join(folder, "real"))
            with open(os.path.join(folder, "real", "dict.txt"), "wb") as f:
                f.write(self.STAMP)
            os.symlink(os.path.join("real", "dict.txt"), os.path.join(folder, "link.txt"))
            with open(os.path.join(folder, CONFIG), "wb") as f:
                f.write(b"link.txt\n")
            os.symlink("/dev/zero", os.path.join(folder, "link.txt.ydx"))
            self.assertEqual(self.ask(folder), answer((b"kitte", b"postage stamp")))
            # Cached under the name of the file the link leads to.
            self.assertIsNotNone(self.index_of(folder, "dict.txt"))
            self.assertIsNone(self.index_of(folder, "link.txt"))
            os.remove(os.path.join(folder, "link.txt.ydx"))
            self.assertEqual(self.ask(folder, ["--build-index"]), b"")
            self.assertTrue(os.path.isfile(os.path.join(folder, "link.txt.ydx")))  # beside the link
            self.assertFalse(os.path.exists(os.path.join(folder, "real", "dict.txt.ydx")))
        finally:
            shutil.rmtree(folder)

    @unittest.skipIf(LAUNCHER, "POSIX devices")
    def test_only_regular_dictionaries_get_index_files(self):
        if os.path.exists("/dev/stdin.ydx"):
            self.skipTest("/dev/stdin.ydx is there already")
        folder = new_folder(with_dictionary(self.STAMP), "yomidex-index-")
        try:
            # Through a pipe, and from a regular file behind standard input.
            for args, status in ((["kitte"], 0), (["--build-index"], 1)):
                for from_file in (False, True):
                    with self.subTest(args=args, from_file=from_file), \
                            open(os.path.join(folder, "dict.txt"), "rb") as dictionary:
                        done = subprocess.run(
                            [os.path.abspath(PROGRAM), "-d", "/dev/stdin", *args],
                            stdin=dictionary if from_file else None,
                            input=None if from_file else self.STAMP, capture_output=True,
                            env=self.environment(folder), timeout=TIMEOUT)
                        self.assertEqual(done.returncode, status)
                        self.assertFalse(os.path.exists("/dev/stdin.ydx"))
                        self.assertFalse(os.path.exists(self.cache_of(folder)))
                        self.assertEqual(done.stdout, answer((b"kitte", b"postage stamp"))
                                         if status == 0 else b"")
        finally:
            shutil.rmtree(folder)

    @unittest.skipIf(LAUNCHER, "a file the run maps cannot be replaced on Windows")
    def test_entry_ranks_are_kept_while_the_word_order_is_as_it_was(self):
        folder = self.folders[11]

        def best(order):
            """The word put first for kyou by `order`, and whether the ranks
            were read from the index file, and the word order read."""
            done = self.start(folder, ["--verbose", "--sort=best", "--word-order=" + order,
                                       "--format=word", "--limit=1", "kyou"])
            said = done.stderr
            return (done.stdout.split(b"\t")[1], b"entry ranks read from" in said,
                    b"word order read from" in said)

        today, capital = euc("今日【きょう】"), euc("京【きょう】")
        self.assertEqual(best("a.txt"), (today, False, True))  # made, and kept
        self.assertEqual(best("a.txt"), (today, True, False))
        self.assertEqual(best("b.txt"), (capital, False, True))  # another: made again
        self.assertEqual(best("b.txt"), (capital, True, False))
        self.assertEqual(best("a.txt"), (today, False, True))  # taking turns: each time
        with open(os.path.join(folder, "b.txt"), "r+b") as f:  # changed in place
            changed = f.read().replace(euc("/京/今日/"), euc("/今日/京/"))
            f.seek(0)
            f.write(changed)
        self.assertEqual(best("b.txt"), (today, False, True))

    def test_kanji_frequencies_are_kept_while_kanjidic_is_as_it_was(self):
        folder = self.folders[12]
        kanjidic = os.path.join(folder, "kanji.txt")

        def first(*args):
            """The word put first for /tea ceremony, and where the kanji
            frequencies that placed it were read from."""
            done = self.start(folder, ["--verbose", "--sort=best", "--kanji-dictionary=kanji.txt",
                                       "--format=word", "--limit=1", *args, "/tea ceremony"])
            said = re.search(rb"kanji frequencies of kanji.txt \(3 kanji\) read from the (\w+)",
                             done.stderr)
            return done.stdout.split(b"\t")[1].split(euc("【"))[0], said and said.group(1)

        def kept():
            found = glob.glob(os.path.join(self.cache_of(folder), "kanji.txt-*.places"))
            self.assertLessEqual(len(found), 1, found)
            return found[0] if found else None

        ceremony, of_hot_water = euc("茶道"), euc("茶の湯")
        self.assertEqual(first("--no-index-file"), (ceremony, b"file"))
        self.assertIsNone(kept())
        self.assertEqual(first(), (ceremony, b"file"))
        self.assertEqual(first(), (ceremony, b"cache"))
        with open(kept(), "r+b") as f:  # damaged: read again, and kept anew
            f.seek(100)
            f.write(b"\xff")
        self.assertEqual(first(), (ceremony, b"file"))
        self.assertEqual(first(), (ceremony, b"cache"))
        if not LAUNCHER:  # one that others may write is passed over
            os.chmod(kept(), 0o666)
            self.assertEqual(first(), (ceremony, b"file"))
            os.remove(kept())
            self.assertEqual(first(), (ceremony, b"file"))
        # KANJIDIC changed in place (道 now rarer than 湯): read again, and
        # not kept while it changed too recently for its identity to tell.
        with open(kanjidic, "r+b") as f:
            f.write(TEA_KANJIDIC.replace(b"F207", b"F1400"))
        self.assertEqual(first(), (of_hot_water, b"file"))
        self.assertEqual(first(), (of_hot_water, b"file"))

    def test_verbose_says_where_the_index_came_from(self):
        folder = new_folder(with_dictionary(self.STAMP), "yomidex-index-")
        try:
            self.assertEqual(self.verbose(folder, ["--no-index-file", "kitte"]),
                             [b"yomidex: index file passed over: not in use",
                              b"yomidex: index built from the text of dict.txt"])
            first = self.verbose(folder)
            cached = self.index_of(folder)
            # Under Wine, by the name the program has for it.
            shown = ("C:\\users\\%s\\AppData\\Local\\yomidex\\%s" % (
                cached.split(os.sep)[-5], os.path.basename(cached)) if LAUNCHER else cached)
            self.assertEqual(first, [b"yomidex: index built from the text of dict.txt",
                                     b"yomidex: writing the index file " + shown.encode()])
            self.assertEqual(self.verbose(folder), [b"yomidex: index read from " + shown.encode()])
            # A file beside the dictionary is read first; one passed over
            # says why (the system's words may follow).
            self.ask(folder, ["--build-index"])
            self.assertEqual(self.verbose(folder), [b"yomidex: index read from dict.txt.ydx"])
            with open(os.path.join(folder, "dict.txt.ydx"), "r+b") as f:
                f.write(b"not an index")
            said = self.verbose(folder)
            self.assertEqual(len(said), 2, said)
            self.assertTrue(said[0].startswith(b"yomidex: index file passed over: the index file "
                                               b"dict.txt.ydx is of another version"), said)
            self.assertEqual(said[1], b"yomidex: index read from " + shown.encode())
        finally:
            shutil.rmtree(folder)

    def test_no_index_file_and_build_index(self):
        folder = new_folder(with_dictionary(self.STAMP), "yomidex-index-")
        try:
            self.assertEqual(self.ask(folder, ["--no-index-file", "kitte"]),
                             answer((b"kitte", b"postage stamp")))
            self.assertFalse(os.path.exists(self.cache_of(folder)))
            self.assertEqual(self.ask(folder, ["--build-index"]), b"")
            self.assertTrue(os.path.isfile(os.path.join(folder, "dict.txt.ydx")))
            self.assertFalse(os.path.exists(self.cache_of(folder)))
            # Used as it is: nothing written into the cache.
            self.assertEqual(self.ask(folder), answer((b"kitte", b"postage stamp")))
            self.assertFalse(os.path.exists(self.cache_of(folder)))
        finally:
            shutil.rmtree(folder)
        out, err, status = run({CONFIG: b"missing.txt\n"}, args=["--build-index"])
        self.assertEqual((out, status), (b"", 1))
        self.assertEqual(err.count(b"\n"), 1)
        self.assertIn(b"missing.txt", err)

    @unittest.skipIf(LAUNCHER, "XDG folders")
    def test_where_the_cache_is(self):
        environment = {k: v for k, v in os.environ.items() if k not in ("XDG_CACHE_HOME", "HOME")}
        cases = [
            # (environment, where the file goes, from the folder)
            ({"XDG_CACHE_HOME": "{folder}/xdg"}, "xdg/yomidex"),
            ({"XDG_CACHE_HOME": "{folder}/xdg", "HOME": "{folder}/home"}, "xdg/yomidex"),
            ({"HOME": "{folder}/home"}, "home/.cache/yomidex"),
            ({"XDG_CACHE_HOME": "relative", "HOME": "{folder}/home"}, "home/.cache/yomidex"),
            ({"XDG_CACHE_HOME": "{folder}/a/b/c"}, "a/b/c/yomidex"),  # missing folders made
            ({}, None),
            ({"HOME": "relative"}, None),
        ]
        for variables, where in cases:
            with self.subTest(variables):
                folder = new_folder(with_dictionary(self.STAMP), "yomidex-index-")
                try:
                    env = {**environment, **{k: v.format(folder=folder)
                                             for k, v in variables.items()}}
                    self.assertEqual(self.ask(folder, env=env), answer((b"kitte", b"postage stamp")))
                    made = [os.path.relpath(os.path.join(at, n), folder)
                            for at, _, names in os.walk(folder) for n in names
                            if n.endswith(".ydx")]
                    if where is None:
                        self.assertEqual(made, [])
                        continue
                    self.assertEqual([os.path.dirname(m) for m in made], [where])
                    self.assertTrue(os.path.basename(made[0]).startswith("dict.txt-"))
                    # The folders made are private.
                    at = os.path.join(folder, where)
                    while at != folder and not at.endswith("/home"):
                        self.assertEqual(stat.S_IMODE(os.stat(at).st_mode), 0o700, at)
                        at = os.path.dirname(at)
                    self.assertIn(b"index read from", self.verbose(folder, env=env)[0])
                finally:
                    shutil.rmtree(folder)

    @unittest.skipIf(LAUNCHER or os.geteuid() != 0, "another user's home needs root")
    def test_nothing_is_written_into_another_users_cache(self):
        # As root (through sudo) with another user's HOME: no folder or file
        # of root's left there, whether the cache folder is there or not.
        folder = new_folder(with_dictionary(self.STAMP), "yomidex-index-")
        try:
            home = os.path.join(folder, "home")
            os.makedirs(os.path.join(home, ".cache"))
            for at in (home, os.path.join(home, ".cache")):
                os.chown(at, NOBODY, NOBODY)
            env = {k: v for k, v in os.environ.items() if k != "XDG_CACHE_HOME"}
            env["HOME"] = home
            for made in (False, True):
                with self.subTest(cache_folder_there=made):
                    if made:
                        os.mkdir(os.path.join(home, ".cache", "yomidex"), 0o700)
                        os.chown(os.path.join(home, ".cache", "yomidex"), NOBODY, NOBODY)
                    self.assertEqual(self.ask(folder, env=env),
                                     answer((b"kitte", b"postage stamp")))
                    self.assertEqual(os.listdir(os.path.join(home, ".cache")),
                                     ["yomidex"] if made else [])
                    if made:
                        self.assertEqual(os.listdir(os.path.join(home, ".cache", "yomidex")), [])
                    self.assertIn(b"belongs to another user", self.verbose(folder, env=env)[-1])
        finally:
            shutil.rmtree(folder)

    def test_a_file_beside_is_used_when_fresh_and_else_left_alone(self):
        folder = new_folder(with_dictionary(self.STAMP), "yomidex-index-")
        try:
            self.ask(folder, ["--build-index"])
            beside = os.path.join(folder, "dict.txt.ydx")
            written = os.stat(beside)
            with open(os.path.join(folder, "dict.txt"), "wb") as f:
                f.write(self.LONGER)
            self.assertEqual(self.ask(folder, ["kyou"]), answer((b"kyou", b"today")))
            self.assertIsNotNone(self.index_of(folder))  # written into the cache
            self.assertEqual(self.ask(folder, ["kyou"]), answer((b"kyou", b"today")))
            self.assertEqual((os.stat(beside).st_ino, os.stat(beside).st_mtime_ns),
                             (written.st_ino, written.st_mtime_ns))
        finally:
            shutil.rmtree(folder)

    def test_a_write_removes_the_files_of_dictionaries_that_are_gone(self):
        folder = new_folder({**with_dictionary(self.STAMP), "b.txt": self.OTHER,
                             "c.txt": self.OTHER}, "yomidex-index-")
        try:
            for name in ("dict.txt", "b.txt", "c.txt"):
                self.ask(folder, ["-d", name])
            kept = self.index_of(folder, "c.txt")
            os.remove(os.path.join(folder, "b.txt"))
            self.assertEqual(len(os.listdir(self.cache_of(folder))), 3)
            with open(os.path.join(folder, "dict.txt"), "ab") as f:  # a write, later
                f.write(lines("今日 【きょう】 today"))
            self.ask(folder)
            self.assertIsNone(self.index_of(folder, "b.txt"))
            self.assertEqual(self.index_of(folder, "c.txt"), kept)
            self.assertIsNotNone(self.index_of(folder))
        finally:
            shutil.rmtree(folder)

    @unittest.skipUnless(os.environ.get("YOMIDEX_FORGE_INDEX") and not LAUNCHER,
                         "the hook that forges index files")
    def test_a_trusted_file_made_by_hand_answers_as_the_text_does(self):
        # Keys that overlap or share their bytes, in a file beside the
        # dictionary that its owner made: every answer is the text's, the
        # file given up as damaged once a search reads more than its keys
        # hold, rather than read the long key once for each key.
        kana = "かきくけこさしすせそたち"
        text = b"".join(euc("語 【%s%s】 word" % (a, b)) + b"\n" for a in kana for b in kana)
        text += euc("長 【%s】 long" % ("か" * 2000)) + b"\n"
        text += euc("終 【%s】 last" % ("わ" * 2000)) + b"\n"
        queries = [b"*kaka", b"*ka*", b"kaki", b"w*", b"wawa*"]
        for shape, args in (("overlapping", []), ("shared", ["--loose"])):
            with self.subTest(shape):
                folder = new_folder(with_dictionary(text), "yomidex-index-")
                try:
                    os.utime(os.path.join(folder, "dict.txt"), (1, 1))  # long settled
                    expected = self.ask(folder, ["--no-index-file", *args, *queries])
                    self.ask(folder, ["--build-index"])
                    subprocess.run([os.environ["YOMIDEX_FORGE_INDEX"], shape,
                                    os.path.join(folder, "dict.txt.ydx")], check=True)
                    said = self.verbose(folder, [*args, *queries])
                    self.assertIn(b"found damaged", b"\n".join(said))
                    self.assertEqual(self.ask(folder, [*args, *queries]), expected)
                finally:
                    shutil.rmtree(folder)

    @unittest.skipIf(LAUNCHER or os.geteuid() != 0, "other owners need root")
    def test_a_write_leaves_the_files_of_other_owners_and_links_alone(self):
        # A file of another user's, and a link, in the cache: neither is
        # opened by the cleaning (another user could cut the file short while
        # it is read), so neither is removed, though each records a
        # dictionary that is gone.
        folder = new_folder({**with_dictionary(self.STAMP), "b.txt": self.OTHER,
                             "c.txt": self.OTHER}, "yomidex-index-")
        try:
            for name in ("b.txt", "c.txt"):
                self.ask(folder, ["-d", name])
            theirs, linked = self.index_of(folder, "b.txt"), self.index_of(folder, "c.txt")
            os.chown(theirs, NOBODY, NOBODY)
            elsewhere = os.path.join(folder, "elsewhere.ydx")
            os.rename(linked, elsewhere)
            os.symlink(elsewhere, linked)
            for name in ("b.txt", "c.txt"):
                os.remove(os.path.join(folder, name))
            self.ask(folder)  # writes the file of dict.txt: the cache is cleaned
            self.assertTrue(os.path.lexists(theirs))
            self.assertTrue(os.path.lexists(linked))
            self.assertTrue(os.path.exists(elsewhere))
        finally:
            shutil.rmtree(folder)

    @unittest.skipIf(LAUNCHER, "POSIX modes")
    def test_the_cache_folder_is_made_private_and_a_link_must_lead_to_a_private_one(self):
        cases = [
            # (what is at the cache folder's name, its mode after, index file used)
            ("folder 0777", 0o700, True),
            ("folder 0755", 0o700, True),
            ("link to a folder 0700", 0o700, True),
            ("link to a folder 0755", 0o755, False),
        ]
        for what, mode, used in cases:
            with self.subTest(what):
                folder = new_folder(with_dictionary(self.STAMP), "yomidex-index-")
                try:
                    cache = os.path.join(folder, "cache", "yomidex")
                    target = os.path.join(folder, "target") if "link" in what else cache
                    os.makedirs(target)
                    os.chmod(target, int(what[-4:], 8))
                    if "link" in what:
                        os.makedirs(os.path.dirname(cache))
                        os.symlink(target, cache)
                    self.assertEqual(self.ask(folder), answer((b"kitte", b"postage stamp")))
                    self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), mode)
                    self.assertEqual(len(os.listdir(target)), 1 if used else 0)
                    if not used:
                        self.assertIn(b"leads to no private folder", self.verbose(folder)[-1])
                finally:
                    shutil.rmtree(folder)

    def used_after(self, folder, change, beside=False):
        """Whether a start answers from the index file that an earlier start
        wrote in the cache of `folder` (or --build-index beside the
        dictionary), once `change(index)` has been made of it."""
        if beside:
            self.ask(folder, ["--build-index"])
            index = os.path.join(folder, "dict.txt.ydx")
        else:
            index = self.first_start(folder)
        change(index)
        said = self.verbose(folder)
        self.assertEqual(self.ask(folder), answer((b"kitte", b"postage stamp")))
        named = "dict.txt.ydx" if beside else index  # as the configuration names it
        return said[0] == b"yomidex: index read from " + named.encode()

    def remove_index_files(self, folder):
        for index in (self.index_of(folder), os.path.join(folder, "dict.txt.ydx")):
            if index is not None and os.path.lexists(index):
                os.remove(index)

    @unittest.skipIf(LAUNCHER, "POSIX modes")
    def test_only_trusted_files_are_used(self):
        def fifo(index):  # an open that waited for a writer would hang every start
            os.remove(index)
            os.mkfifo(index)

        cases = [
            ("as written", lambda index: None, True),
            ("writable by its group", lambda index: os.chmod(index, 0o664), False),
            ("writable by others", lambda index: os.chmod(index, 0o646), False),
            ("a FIFO", fifo, False),
        ]
        dictionary = os.stat(os.path.join(self.folders[8], "dict.txt"))
        written = stat.S_IMODE(dictionary.st_mode) & 0o644 | 0o400
        for name, change, used in cases:
            for beside in (False, True):
                with self.subTest(name, beside=beside):
                    try:
                        self.assertEqual(self.used_after(self.folders[8], change, beside), used)
                        if not used:  # a file written into the cache in its place
                            index = self.index_of(self.folders[8])
                            self.assertEqual(stat.S_IMODE(os.stat(index).st_mode), written)
                    finally:
                        self.remove_index_files(self.folders[8])

    @unittest.skipIf(LAUNCHER or os.geteuid() != 0, "other owners need root")
    def test_files_of_other_owners(self):
        def give_away(index):
            os.chown(index, NOBODY, NOBODY)

        # Another user's file beside a dictionary of root's, or in the cache:
        # passed over. Beside a dictionary of that user's: trusted, as the
        # dictionary is.
        self.assertFalse(self.used_after(self.folders[9], give_away))
        self.assertEqual(os.stat(self.index_of(self.folders[9])).st_uid, 0)  # replaced
        self.remove_index_files(self.folders[9])
        self.assertFalse(self.used_after(self.folders[9], give_away, beside=True))
        self.assertFalse(self.used_after(self.folders[10], give_away))
        self.remove_index_files(self.folders[10])
        self.assertTrue(self.used_after(self.folders[10], give_away, beside=True))

    @unittest.skipIf(LAUNCHER, "POSIX modes")
    def test_index_files_are_no_more_readable_than_their_dictionary(self):
        umask = os.umask(0o022)
        try:
            for mode, expected in ((0o600, 0o600), (0o640, 0o640), (0o664, 0o644),
                                   (0o444, 0o444)):
                folder = new_folder(with_dictionary(self.STAMP), "yomidex-index-")
                try:
                    os.chmod(os.path.join(folder, "dict.txt"), mode)
                    self.ask(folder)
                    self.ask(folder, ["--build-index"])
                    for index in (self.index_of(folder), os.path.join(folder, "dict.txt.ydx")):
                        self.assertEqual(stat.S_IMODE(os.stat(index).st_mode), expected, oct(mode))
                finally:
                    shutil.rmtree(folder)
        finally:
            os.umask(umask)

    def large_dictionary_folder(self):
        """A folder with a dictionary whose index file takes a while to write."""
        folder = tempfile.mkdtemp(prefix="yomidex-index-")
        with open(os.path.join(folder, "dict.txt"), "wb") as f:
            subprocess.run([os.path.join(ROOT, "tools", "make-dictionary"), "200000"], stdout=f,
                           check=True, timeout=TIMEOUT)
        with open(os.path.join(folder, CONFIG), "wb") as f:
            f.write(b"dict.txt\n")
        return folder

    @slow
    @unittest.skipIf(LAUNCHER, "POSIX signals")
    def test_a_writer_killed_on_the_way_leaves_nothing(self):
        # SIGPIPE: the answer's reader is gone while the file is written.
        folder = self.large_dictionary_folder()
        try:
            done = subprocess.run("%s 'k*' | head -c 10" % os.path.abspath(PROGRAM), shell=True,
                                  cwd=folder, capture_output=True, timeout=TIMEOUT,
                                  env=self.environment(folder))
            self.assertEqual(len(done.stdout), 10)
            self.assertEqual(self.temporary_files(self.cache_of(folder)), [])
        finally:
            shutil.rmtree(folder)
        # SIGKILL, right after the first prompt, while the file is written.
        folder = self.large_dictionary_folder()
        try:
            start = subprocess.Popen([os.path.abspath(PROGRAM)], cwd=folder,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     env=self.environment(folder))
            self.assertEqual(start.stdout.read(len(PROMPT)), PROMPT)
            time.sleep(0.02)
            start.kill()
            start.wait(TIMEOUT)
            start.stdin.close()
            start.stdout.close()
            self.assertEqual(self.temporary_files(self.cache_of(folder)), [])
        finally:
            shutil.rmtree(folder)

    def test_a_writer_removes_what_killed_writers_left(self):
        folder = new_folder(with_dictionary(self.STAMP), "yomidex-index-")
        try:
            index = self.first_start(folder)
            old = index + ".0123456789abcdef.tmp"
            fresh = index + ".fedcba9876543210.tmp"
            other = os.path.join(self.cache_of(folder), "notes.txt.0123456789abcdef.tmp")
            for path in (old, fresh, other):
                with open(path, "wb") as f:
                    f.write(b"left behind")
            two_hours_ago = time.time() - 7200
            os.utime(old, (two_hours_ago, two_hours_ago))
            os.utime(other, (two_hours_ago, two_hours_ago))
            with open(os.path.join(folder, "dict.txt"), "ab") as f:  # the file is written again
                f.write(lines("今日 【きょう】 today"))
            self.ask(folder)
            self.assertEqual(sorted(self.temporary_files(self.cache_of(folder))),
                             sorted(os.path.basename(p) for p in (fresh, other)))
        finally:
            shutil.rmtree(folder)

    @unittest.skipIf(LAUNCHER or os.geteuid() == 0, "root writes any folder")
    def test_a_dictionary_in_a_folder_that_cannot_be_written_gets_a_file_in_the_cache(self):
        folder = new_folder(with_dictionary(self.STAMP), "yomidex-index-")
        os.mkdir(os.path.join(folder, "cache"))
        try:
            os.chmod(folder, 0o555)
            self.assertEqual(self.ask(folder), answer((b"kitte", b"postage stamp")))
            self.assertEqual(sorted(os.listdir(folder)), sorted([*with_dictionary(self.STAMP),
                                                                 "cache"]))
            self.assertIsNotNone(self.index_of(folder))
        finally:
            os.chmod(folder, 0o755)
            shutil.rmtree(folder)

    def test_two_starts_at_once_both_answer(self):
        folder = self.folders[0]
        index = self.index_of(folder)
        if index is not None:
            os.remove(index)
        starts = [subprocess.Popen(LAUNCHER + [os.path.abspath(PROGRAM), "kitte"], cwd=folder,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   env=self.environment(folder)) for _ in range(2)]
        for start in starts:
            out, err = start.communicate(timeout=TIMEOUT)
            self.assertEqual((text_of(out), err, start.returncode),
                             (answer((b"kitte", b"postage stamp")), b"", 0))
        self.assertIsNotNone(self.index_of(folder))
        self.assertEqual(self.temporary_files(self.cache_of(folder)), [])

    @slow
    @unittest.skipIf(LAUNCHER, "links")
    def test_a_link_swapped_while_starts_run_never_pairs_one_file_with_anothers_text(self):
        # Two dictionaries of the same size, their link swapped again and
        # again while starts write index files; then every start through the
        # link answers with the file the link names.
        folder = new_folder({"a.txt": self.STAMP, "b.txt": self.OTHER,
                             CONFIG: b"link.txt\n"}, "yomidex-index-")
        try:
            link = os.path.join(folder, "link.txt")
            os.symlink("a.txt", link)
            time.sleep(2.2)  # old enough for the identity alone to count
            truth = {"a.txt": answer((b"kitte", b"postage stamp")),
                     "b.txt": answer((b"kitte", b"other stamp!"))}
            swapping = subprocess.Popen(
                ["sh", "-c", "while :; do ln -sfn a.txt l && mv -T l link.txt; "
                             "ln -sfn b.txt l && mv -T l link.txt; done"], cwd=folder,
                start_new_session=True)
            try:
                for _ in range(60):
                    self.assertIn(self.ask(folder), truth.values())
            finally:
                os.killpg(swapping.pid, signal.SIGKILL)  # its last mv too
                swapping.wait()
            for name in ("a.txt", "b.txt", "a.txt", "b.txt"):
                os.remove(link)
                os.symlink(name, link)
                self.assertEqual(self.ask(folder), truth[name], name)
        finally:
            shutil.rmtree(folder)


if __name__ == "__main__":
    unittest.main()
