"""End-to-end tests: the built program run in a fresh temporary folder with a
configuration file, a dictionary and piped standard input; stdout bytes and
the exit status are compared exactly.

Environment:
  YOMIDEX           the program to run (required)
  YOMIDEX_LAUNCHER  words put before it, e.g. a Windows program loader
  YOMIDEX_LINE_END  "crlf" when the program writes CR LF line ends
  YOMIDEX_SANITIZED "1" when the program is built with the sanitizers, which
                    cannot run in a limited address space
"""

import private_home  # first: no test touches the real home
import glob
import gzip
import json
import os
import re
import resource
import select
import shutil
import signal
import stat
import subprocess
import tempfile
import time
import unittest

PROGRAM = os.environ["YOMIDEX"]
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LAUNCHER = os.environ.get("YOMIDEX_LAUNCHER", "").split()
LINE_END = b"\r\n" if os.environ.get("YOMIDEX_LINE_END") == "crlf" else b"\n"
SANITIZED = os.environ.get("YOMIDEX_SANITIZED") == "1"
# Under a launcher (Wine), a process now and then fails to start, with the
# launcher's own error on standard error, or hangs: such a run is started
# again, at most twice.
LAUNCH_ATTEMPTS = 3 if LAUNCHER else 1

CONFIG = "Yomidexconfig.dat"
PROMPT = b"Reading to search for: "
NO_MATCH = b"No match.\n\n"
TIMEOUT = 60  # seconds; guards against a hang, measures nothing
NOBODY = 65534  # a user and group id that is not root's


def euc(text):
    return text.encode("euc_jp")


def lines(*texts):
    """A dictionary file: each text in EUC-JP with a line feed."""
    return b"".join(euc(t) + b"\n" for t in texts)


def answers(*results):
    """Expected stdout: a prompt before each result, and a last prompt that
    meets a quit word or the end of input. A result is bytes, or a list of
    (key, gloss) lines."""
    out = b""
    for result in results:
        out += PROMPT
        if isinstance(result, list):
            out += b"".join(k + b"\t" + g + b"\n" for k, g in result) + b"\n"
        else:
            out += result
    return out + PROMPT


def text_of(stdout):
    """The program's output with its line ends as written by the program:
    where standard output is in text mode (Windows), each must be CR LF."""
    if LINE_END == b"\n":
        return stdout
    bare = stdout.replace(LINE_END, b"").count(b"\n")
    assert bare == 0, "%d line feeds without a carriage return in %r" % (bare, stdout[:200])
    return stdout.replace(LINE_END, b"\n")


def new_folder(files, prefix="yomidex-e2e-"):
    """A new temporary folder holding `files` (name -> bytes, or None for a
    folder)."""
    folder = tempfile.mkdtemp(prefix=prefix)
    for name, content in files.items():
        path = os.path.join(folder, name)
        if content is None:
            os.mkdir(path)
        else:
            with open(path, "wb") as f:
                f.write(content)
    return folder


def run(files, stdin=b"", args=(), address_space=None, stdin_from=None, stdout_to=None,
        ignore_sigpipe=False):
    """Runs the program in a new folder holding `files` (name -> bytes, or
    None for a folder), in at most `address_space` bytes of address space
    when given. Standard input is `stdin`, or comes from `stdin_from` (a file
    name, or "closed"); standard output is captured, or goes to `stdout_to`
    (a file name, a descriptor, or "closed"). Returns (stdout, stderr, exit
    status)."""
    folder = new_folder(files)
    opened = []
    try:
        def limit():
            if address_space is not None:
                resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))
            if stdin_from == "closed":
                os.close(0)
            if stdout_to == "closed":
                os.close(1)
            if ignore_sigpipe:
                signal.signal(signal.SIGPIPE, signal.SIG_IGN)
        streams = {"input": stdin, "stdout": subprocess.PIPE}
        if stdin_from is not None:
            streams["input"] = None
            if stdin_from == "closed":
                streams["stdin"] = subprocess.DEVNULL
            else:
                streams["stdin"] = os.open(stdin_from, os.O_RDONLY)
                opened.append(streams["stdin"])
        if stdout_to is not None:
            if stdout_to == "closed":
                streams["stdout"] = subprocess.DEVNULL
            elif isinstance(stdout_to, int):
                streams["stdout"] = stdout_to
            else:
                streams["stdout"] = os.open(stdout_to, os.O_WRONLY)
                opened.append(streams["stdout"])
        for attempt in range(LAUNCH_ATTEMPTS):
            last = attempt + 1 == LAUNCH_ATTEMPTS
            try:
                done = subprocess.run(
                    LAUNCHER + [os.path.abspath(PROGRAM), *args],
                    cwd=folder, stderr=subprocess.PIPE, timeout=TIMEOUT, preexec_fn=limit,
                    **streams)
            except subprocess.TimeoutExpired:
                if last:
                    raise
                continue
            # The program never writes to standard error: a run that wrote
            # there and nothing else failed in the launcher, before it.
            if not last and done.stdout == b"" and done.stderr != b"":
                continue
            return text_of(done.stdout or b""), done.stderr, done.returncode
    finally:
        for descriptor in opened:
            os.close(descriptor)
        shutil.rmtree(folder)


def with_dictionary(dictionary, name=b"dict.txt"):
    return {CONFIG: name + b"\n", name.decode(): dictionary}


KANA_DICTIONARY = lines(
    "# test dictionary",
    "切手 【きって】 postage stamp",
    "今日 【きょう】 today",
    "京 【きょう】 capital",
    "抹茶 【まっちゃ】 green tea",
    "一緒 【いっしょ】 together",
    "本屋 【ほんや】 bookshop",
    "珈琲 【コーヒー】 coffee (kanji)",
    "コーヒー 【こーひー】 coffee (hiragana reading)",
    "漢字 【かんじ】 Chinese characters",
    "学校 【がっこう】 school",
    "語 【漢字】 reading written in kanji",
    "# second comment",
    "ありがとう thank you",
    "箸 【はし】 chopsticks",
    "橋 【はし】 bridge",
    "端 【はし】 edge",
)


class Driver(unittest.TestCase):
    """Configuration, the dictionary file and the exit status."""

    def assert_fails_silently(self, files):
        out, err, status = run(files, b"kitte\nq\n")
        self.assertEqual((out, err, status), (b"", b"", 1))

    def test_unusable_configuration_or_dictionary_ends_with_status_1(self):
        cases = {
            "no configuration file": {},
            "empty configuration": {CONFIG: b""},
            "configuration of blanks and line ends": {CONFIG: b" \t\r\n\n  \n"},
            "dictionary missing": {CONFIG: b"missing.txt\n"},
            "dictionary is a folder": {CONFIG: b"folder\n", "folder": None},
            "configuration is a folder": {CONFIG: None},
            "name cut at 0x1A": {CONFIG: b"\x1Adict.txt\n", "dict.txt": b""},
        }
        for name, files in cases.items():
            with self.subTest(name):
                self.assert_fails_silently(files)

    @unittest.skipIf(SANITIZED or LAUNCHER, "needs the plain program in a limited address space")
    def test_dictionary_too_large_for_memory_ends_with_status_1(self):
        limit = 64 << 20
        small = lines("切手 【きって】 stamp")
        self.assertEqual(run(with_dictionary(small), b"kitte\nq\n", address_space=limit),
                         (answers([(b"kitte", b"stamp")]), b"", 0))
        cases = {
            "the text itself does not fit": euc("語 【ご】 ") + b"x" * (80 << 20) + b"\n",
            "the text fits, its entries do not": euc("か x\n") * (8 << 20),
        }
        for name, dictionary in cases.items():
            with self.subTest(name):
                self.assertEqual(run(with_dictionary(dictionary), b"kitte\nq\n", address_space=limit),
                                 (b"", b"", 1))

    def test_first_word_of_configuration_names_the_dictionary(self):
        cases = {
            "blanks, name, further words": b"  dict.txt more words here\n",
            "CR LF line end": b"dict.txt\r\n",
            "no line end": b"dict.txt",
            "blank inside the name": b"dict.txt and more.txt\n",
            "leading empty lines": b"\n\n\tdict.txt\n",
        }
        for name, config in cases.items():
            with self.subTest(name):
                files = {CONFIG: config, "dict.txt": lines("切手 【きって】 stamp")}
                self.assertEqual(run(files, b"kitte\nq\n"),
                                 (answers([(b"kitte", b"stamp")]), b"", 0))

    def test_name_with_blank_opens_the_shorter_name(self):
        files = {CONFIG: b"my dict.txt\n", "my": lines("切手 【きって】 from my"),
                 "my dict.txt": lines("切手 【きって】 wrong file")}
        self.assertEqual(run(files, b"kitte\nq\n")[0], answers([(b"kitte", b"from my")]))

    def test_empty_dictionary_answers_no_match(self):
        out, err, status = run(with_dictionary(b""), b"kitte\n\nquit\n")
        self.assertEqual((out, err, status), (answers(NO_MATCH, NO_MATCH), b"", 0))

    def test_unknown_options_are_usage_errors(self):
        files = with_dictionary(KANA_DICTIONARY)
        for args in (["-v"], ["--versio"], ["--help=x"], ["-"], ["--HELP"], ["--loos"],
                     ["kitte", "--loos"], ["--bad", "--help"]):
            with self.subTest(args):
                out, err, status = run(files, b"kitte\nq\n", args=args)
                wrong = [a for a in args if a.startswith("-")][0].encode()
                self.assertEqual((out, status), (b"", 2))
                self.assertEqual(err, b"yomidex: unknown option '" + wrong +
                                 b"' (see yomidex --help)" + LINE_END)
        # No file is read: the same without a configuration.
        self.assertEqual(run({}, args=["--loos"])[2], 2)


def answer(*pairs):
    """One answer as written: a line for each (key, gloss), then an empty
    line; "No match." when there is no pair."""
    return b"".join(k + b"\t" + g + b"\n" for k, g in pairs) + b"\n" if pairs else NO_MATCH


class CommandLineQueries(unittest.TestCase):
    """Queries given as arguments are answered in order, with no prompt."""

    def test_each_query_is_answered_in_order(self):
        """As grep's searches: status 0 where every query found something, 1
        where any found nothing; every answer is written."""
        files = with_dictionary(KANA_DICTIONARY)
        stamp = answer((b"kitte", b"postage stamp"))
        cases = {
            "one": (["kitte"], stamp, 0),
            "several": (["kitte", "nothing", "kitte"], stamp + NO_MATCH + stamp, 1),
            "empty query": ([""], answer((b"", b""), (b"", b"")), 0),
            "quit word": (["q", "kitte"], NO_MATCH + stamp, 1),  # looked up like any query
            "after --": (["--", "-", "--loose"], NO_MATCH + NO_MATCH, 1),
            "option after a query": (["matcha", "--loose"], answer((b"maccha", b"green tea")), 0),
            "pattern and English": (["kit*", "/STAMP"], stamp + stamp, 0),
            # The first 254 bytes form the query, as at the prompt.
            "over 254 bytes": (["kit" + "*" * 251 + "zz"], stamp, 0),
        }
        for name, (args, expected, status) in cases.items():
            with self.subTest(name):
                # Standard input is not read.
                self.assertEqual(run(files, b"kitte\nq\n", args=args), (expected, b"", status))

    @unittest.skipIf(LAUNCHER, "arguments pass through the system's own conversion")
    def test_arguments_and_answers_in_the_shells_charset(self):
        files = with_dictionary(KANA_DICTIONARY)
        word = "切手【きって】\tpostage stamp\n\n"
        cases = {
            # locale, arguments, what is written
            "UTF-8": ("C.UTF-8", ["--show-word", "きって".encode("utf-8")],
                      b"kitte\t" + word.encode("utf-8")),
            "C: bytes as they are": ("C", ["--show-word", euc("きって")], b"kitte\t" + euc(word)),
            "--encoding wins": ("C.UTF-8", ["--show-word", "--encoding=euc-jp", euc("きって")],
                                b"kitte\t" + euc(word)),
        }
        try:
            for name, (locale, args, expected) in cases.items():
                with self.subTest(name):
                    os.environ["LC_ALL"] = locale
                    self.assertEqual(run(files, args=args), (expected, b"", 0))
            # The console's protocol through pipes stays the dictionary's bytes.
            self.assertEqual(run(files, euc("きって") + b"\nq\n"),
                             (answers([(b"kitte", b"postage stamp")]), b"", 0))
        finally:
            os.environ["LC_ALL"] = "C"

    def test_no_hint_through_pipes(self):
        # The hint is for a person at a terminal: standard error stays empty.
        with open(SAMPLE, "rb") as f:
            files = with_dictionary(f.read())
        self.assertEqual(run(files, b"nihon\nq\n"), (answers(NO_MATCH), b"", 0))

    def test_a_run_that_fails_ends_with_status_2_and_no_output(self):
        self.assertEqual(run({}, args=["kitte"]), (b"", b"", 2))
        self.assertEqual(run(with_dictionary(KANA_DICTIONARY), args=["kitte"], stdout_to="closed"),
                         (b"", b"", 2))


class Search(unittest.TestCase):
    """Wildcard patterns and English words, at the prompt."""

    def ask(self, query, args=()):
        out, err, status = run(with_dictionary(KANA_DICTIONARY), query + b"\nq\n", args=args)
        self.assertEqual((err, status), (b"", 0))
        return out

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


@unittest.skipIf(LAUNCHER, "closes and redirects the descriptors of a Linux process")
class FailingStreams(unittest.TestCase):
    """Standard input that cannot be read and standard output that cannot be
    written end the run with status 1 and nothing on standard error."""

    def test_unreadable_input_ends_as_a_failure(self):
        files = with_dictionary(KANA_DICTIONARY)
        for name, stdin_from in {"input closed": "closed", "input a folder": "/"}.items():
            with self.subTest(name):
                self.assertEqual(run(files, stdin_from=stdin_from), (PROMPT, b"", 1))

    def test_unwritable_output_ends_as_a_failure(self):
        files = with_dictionary(KANA_DICTIONARY)
        for name, stdout_to in {"output full": "/dev/full", "output closed": "closed"}.items():
            for args in ([], ["--help"], ["--version"]):
                with self.subTest(name, args=args):
                    self.assertEqual(run(files, b"kitte\nq\n", args=args, stdout_to=stdout_to),
                                     (b"", b"", 1))

    def test_broken_pipe(self):
        files = with_dictionary(KANA_DICTIONARY)
        for ignore, status in ((False, -signal.SIGPIPE), (True, 1)):
            with self.subTest(sigpipe_ignored=ignore):
                read_end, write_end = os.pipe()
                os.close(read_end)
                try:
                    self.assertEqual(run(files, b"kitte\nq\n", stdout_to=write_end,
                                         ignore_sigpipe=ignore), (b"", b"", status))
                finally:
                    os.close(write_end)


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


class FirstMinutes(unittest.TestCase):
    """Naming the dictionary, dictionaries in other charsets, and a loose
    lookup that forgives blanks and full-width letters."""

    def test_dictionary_named_on_the_command_line(self):
        files = {"d.txt": lines("切手 【きって】 stamp"), CONFIG: b"missing.txt\n"}
        stamp = answer((b"kitte", b"stamp"))
        for args in (["--dictionary=d.txt", "kitte"], ["-d", "d.txt", "kitte"],
                     ["kitte", "--dictionary", "d.txt"]):
            with self.subTest(args):
                self.assertEqual(run(files, args=args), (stamp, b"", 0))
        # Without Yomidexconfig.dat at all, and with a missing file.
        self.assertEqual(run({"d.txt": files["d.txt"]}, args=["-d", "d.txt", "kitte"]),
                         (stamp, b"", 0))
        self.assertEqual(run({}, args=["-d", "none.txt", "kitte"]), (b"", b"", 2))
        out, err, status = run({}, args=["-d"])
        self.assertEqual((out, status), (b"", 2))
        self.assertIn(b"needs a file name", err)

    def test_dictionaries_in_utf8_and_shift_jis(self):
        text = "切手 【きって】 stamp ①\n今日 【きょう】 today\n"
        expected = answer((b"kitte", b"stamp " + euc("〓")))  # ① has no EUC-JP form
        for name, encoded in (("utf-8", text.encode("utf-8")), ("shift_jis", text.encode("cp932"))):
            with self.subTest(name):
                files = {CONFIG: b"d.txt\n", "d.txt": encoded}
                self.assertEqual(run(files, args=["--dictionary-encoding=" + name, "kitte"]),
                                 (expected, b"", 0))
                # Read as EUC-JP it finds nothing, and through pipes nothing warns.
                self.assertEqual(run(files, args=["kitte"]), (NO_MATCH, b"", 1))
        out, err, status = run({}, args=["--dictionary-encoding=latin1"])
        self.assertEqual((out, status), (b"", 2))
        self.assertIn(b"utf-8", err)

    def test_loose_forgives_blanks_and_full_width_letters(self):
        files = with_dictionary(KANA_DICTIONARY)
        stamp = [(b"kitte", b"postage stamp")]
        for query in (b" kitte", b"kitte ", b"\tkitte\t", euc("　kitte"),
                      "ｋｉｔｔｅ".encode("utf-8"), euc("ｋｉｔｔｅ"), euc("ＫＩＴＴＥ")):
            with self.subTest(query):
                self.assertEqual(run(files, query + b"\nq\n", args=["--loose"]),
                                 (answers(stamp), b"", 0))
                self.assertEqual(run(files, query + b"\nq\n"), (answers(NO_MATCH), b"", 0))


class Japanese(unittest.TestCase):
    """Queries in kana or as written, the word in answers, and consoles in
    UTF-8 and Shift_JIS."""

    def ask(self, stdin, args=()):
        out, err, status = run(with_dictionary(KANA_DICTIONARY), stdin, args=args)
        self.assertEqual((err, status), (b"", 0))
        return out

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


@unittest.skipIf(LAUNCHER, "the scripts run on Linux")
class Tools(unittest.TestCase):
    def test_every_script_answers_help_and_wrong_arguments_with_a_usage_line(self):
        tools = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
        for name in sorted(os.listdir(tools)):
            with self.subTest(name):
                script = os.path.join(tools, name)
                done = subprocess.run([script, "--help"], capture_output=True, timeout=TIMEOUT)
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                self.assertTrue(done.stdout.startswith(b"usage: "), done.stdout)
                done = subprocess.run([script, "--no-such-option", "x", "y", "z"],
                                      capture_output=True, timeout=TIMEOUT)
                self.assertEqual(done.returncode, 2)
                self.assertIn(b"usage: ", done.stderr)
                self.assertNotIn(b"Traceback", done.stderr)


def project_version():
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "CMakeLists.txt")) as f:
        return re.search(r"project\(yomidex VERSION ([0-9.]+)", f.read()).group(1).encode()


class Options(unittest.TestCase):
    """--help and --version answer instead of starting the console."""

    def test_help_and_version_answer_and_exit(self):
        usage_parts = [b"Usage: yomidex", b"Yomidexconfig.dat", b"q, qu, qui or quit",
                       b"Exit status", b"See yomidex(1)."]
        cases = {
            "help": (["--help"], usage_parts),
            "version": (["--version"], [b"yomidex " + project_version() + b"\n", b"line editing: "]),
            "help first": (["x", "--help", "--version"], usage_parts),
            "version first": (["--version", "--help"], [b"yomidex " + project_version()]),
        }
        for name, (args, parts) in cases.items():
            with self.subTest(name):
                # No configuration or dictionary is read, and no query.
                out, err, status = run({}, b"kitte\nq\n", args=args)
                self.assertEqual((err, status), (b"", 0))
                for part in parts:
                    self.assertIn(part, out)
                self.assertNotIn(PROMPT, out)
        out = run({}, args=["--version"])[0]
        self.assertTrue(out.startswith(b"yomidex " + project_version() + b"\n"), out)


class Dictionary(unittest.TestCase):
    """Dictionary files through the program: what a query finds."""

    def find(self, dictionary, query):
        out, err, status = run(with_dictionary(dictionary), query + b"\nq\n")
        self.assertEqual((err, status), (b"", 0))
        return out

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


SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sample",
                      "sample-dictionary.txt")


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


class Console(unittest.TestCase):
    """The query console, byte for byte."""

    def console(self, stdin, dictionary=KANA_DICTIONARY):
        out, err, status = run(with_dictionary(dictionary), stdin)
        self.assertEqual((err, status), (b"", 0))
        return out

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



VERB_DICTIONARY = lines(
    "切手 【きって】 /(n) stamp/(P)/",
    "着る 【きる】 /(v1,vt) to wear/(P)/",
    "切る 【きる】 /(v5r,vt) to cut/",
    "食べる 【たべる】 /(v1,vt) (1) to eat/(2) to live on/(P)/",
    "行く 【いく】 /(v5k-s,vi) to go/(P)/",
)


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


REAL_TEXT_DICTIONARY = lines(
    "食べる 【たべる】 /(v1,vt) to eat/(P)/",
    "行く 【いく】 /(v5k-s,vi) to go/(P)/",
    "買う 【かう】 /(v5u,vt) to buy/(P)/",
    "有る 【ある】 /(v5r-i,vi) to be/(P)/",
    "為る 【する】 /(vs-i) to do/(P)/",
    "愛する 【あいする】 /(vs-s,vt) to love/(P)/",
    "勉強 【べんきょう】 /(n,vs) study/(P)/",
    "来る 【くる】 /(vk,vi) to come/(P)/",
    "御座る 【ござる】 /(v4r,vi) (pol) to be/",
    "凄い 【すごい】 /(adj-i) amazing/(P)/",
    "静か 【しずか】 /(adj-na) quiet/(P)/",
    "分かる 【わかる】 /(v5r,vi) to understand/(P)/",
)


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


WORD_ORDER_DICTIONARY = lines(
    "京 【きょう】 /(n) capital/(P)/",
    "卿 【きょう】 /(n) lord/",
    "今日 【きょう】 /(n-t) today/(P)/",
    "経 【きょう】 /(n) sutra/",
    "菊 【きく】 /(n) chrysanthemum/(P)/",
    "聞く 【きく】 /(v5k,vt) (1) to hear/(2) to listen/(3) to ask/(P)/",
    "喰べる 【たべる】 /(iK) (v1,vt) to eat/",
    "食べる 【たべる】 /(v1,vt) (1) to eat/(2) to live on/(P)/",
    "解体 【かいたい】 /(n,vs) demolition/(P)/",
    "書く 【かく】 /(v5k,vt) to write/(P)/",
)

# A conversion dictionary in small, as skkdic writes one: okuri-ari and
# okuri-nasi entries, notes, a block, a comment and a line that is none.
WORD_ORDER = lines(
    ";; -*- mode: fundamental; coding: euc-jp -*-",
    ";; okuri-ari entries.",
    "きk /聞/聴;listen/効/[く/聞/]/",
    "たb /食/喰/",
    ";; okuri-nasi entries.",
    "きく /菊/",
    "きょう /今日/京/強;strong/経/",
    "not an entry",
)


class WordOrder(unittest.TestCase):
    """--sort=best ranks the entries of a reading by the word order of a
    conversion dictionary, irregular spellings last, and a query's own
    entries before those of its dictionary forms."""

    def setUp(self):
        self.files = with_dictionary(WORD_ORDER_DICTIONARY)
        self.files["order.txt"] = WORD_ORDER

    def first_words(self, queries, args):
        stdin = b"".join(query + b"\n" for query in queries) + b"q\n"
        out, err, status = run(self.files, stdin, args=["--format=word", "--limit=1", *args])
        self.assertEqual((err, status), (b"", 0))
        answers = out.split(b"Reading to search for: ")[1:len(queries) + 1]
        return [answer.split(b"\t")[1] if b"\t" in answer else answer for answer in answers]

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
        for text in (b"", b"\xff\x00/ /\n" * 1000, b"x /" + b"y/" * 100000 + b"\n"):
            with self.subTest(text=text[:8]):
                self.files["order.txt"] = text
                out, _, status = run(self.files, args=["--sort=best", "--word-order=order.txt",
                                                       "--format=word", "kyou"])
                self.assertEqual(status, 0)
                self.assertTrue(out.startswith(euc("kyou\t京【きょう】")))


TEXT_DICTIONARY = lines(
    "今日 【きょう】 /(n-t) today/(P)/",
    "は /(prt) topic marker/(P)/",
    "寿司 【すし】 /(n) sushi/(P)/",
    "を /(prt) object marker/(P)/",
    "食べる 【たべる】 /(v1,vt) to eat/(P)/",
    "珈琲 【コーヒー】 /(n) coffee/(P)/",
    "東京 【とうきょう】 /(n) Tokyo/(P)/",
    "東 【ひがし】 /(n) east/",
    "京都 【きょうと】 /(n) Kyoto/(P)/",
)


class TextAsWords(unittest.TestCase):
    """A query in Japanese that finds nothing as a whole is read as text,
    word after word, each word's answer under it; --scan reads every query
    in Japanese so; romaji and every query found as a whole answer as
    ever."""

    def setUp(self):
        self.files = with_dictionary(TEXT_DICTIONARY)

    def words_of(self, text, args=()):
        out, err, status = run(self.files, euc(text) + b"\nq\n", args=args)
        self.assertEqual((err, status), (b"", 0))
        return [line[1:-1].decode("euc_jp") for line in out.replace(PROMPT, b"").split(b"\n")
                if line.startswith(b"[") and line.endswith(b"]")]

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
        out, err, status = run(self.files, euc("寿司を食べました。") + b"\nq\n")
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

    def test_a_text_is_read_whole_up_to_a_mebibyte(self):
        sentence = euc("寿司を食べた。")
        text = sentence * (2 ** 20 // len(sentence) + 1)  # longer than 1 MiB
        for args, cut in ((["--scan", "--limit=1"], True), (["--limit=1"], False)):
            with self.subTest(args=args):
                out, err, status = run(self.files, text + b"\nq\n", args=args)
                self.assertEqual(status, 0)
                words = out.count(euc("[食べた]"))
                if cut:  # every sentence of the first mebibyte
                    self.assertEqual(words, 2 ** 20 // len(sentence))
                    self.assertEqual(err.replace(b"\r\n", b"\n"),
                                     b"yomidex: a text longer than 1 MiB is read up to its "
                                     b"first 1 MiB\n")
                else:  # the console's 254 bytes
                    self.assertEqual((words, err), (254 // len(sentence), b""))

    def test_json_names_each_segment(self):
        out, _, status = run(self.files, euc("寿司、を") + b"\n", args=["--format=json"])
        self.assertEqual(status, 0)
        found = [json.loads(line) for line in out.splitlines()]
        self.assertEqual([(f["query"], f["segment"], f.get("matches")) for f in found], [
            ("寿司、を", {"text": "寿司", "start": 0, "length": 2}, None),
            ("寿司、を", {"text": "、", "start": 2, "length": 1}, 0),
            ("寿司、を", {"text": "を", "start": 3, "length": 1}, None),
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


EDICT = lines(
    "　？？？ /EDICT, EDRDG/",
    "食べる [たべる] /(v1,vt) to eat/(P)/",
    "あの /(adj-pn) that/(P)/",
)
EDICT2 = lines(
    "分かる;解る [わかる] /(v5r,vi) to understand/(P)/EntL1606560X/",
    "今日;今(iK) [きょう;こんにち(今日)] /(n-t) today/(P)/EntL1579110X/",
)
ENAMDICT = lines("　？？？ /ENAMDICT/", "山田 [やまだ] /(s) Yamada/")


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
                self.assertEqual(err, b"")  # a pipe: no words
                out, err, status = run(with_dictionary(damaged), args=[
                    "--dictionary-format=edict", "--verbose", "taberu"])
                self.assertEqual(status, 2)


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

    def test_a_missing_dictionary_fails_the_run_naming_it(self):
        out, err, status = run(self.files(), args=self.BOTH + ["-d", "missing.txt", "--verbose",
                                                               "kyou"])
        self.assertEqual((out, status), (b"", 2))


class SettingsFile(unittest.TestCase):
    """Options kept in a settings file, read where YOMIDEX_CONFIG names it
    (or at a terminal: see terminal_test.py); the command line wins."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="yomidex-settings-")
        self.path = os.path.join(self.folder, "config")
        self.files = with_dictionary(KANA_DICTIONARY)
        self.stamp = answer((b"kitte", b"postage stamp"))

    def tearDown(self):
        os.environ.pop("YOMIDEX_CONFIG", None)
        shutil.rmtree(self.folder)

    def settings(self, text, named=True):
        with open(self.path, "wb") as f:
            f.write(text)
        if named:
            os.environ["YOMIDEX_CONFIG"] = private_home.windows_path(self.path) if LAUNCHER \
                else self.path

    @unittest.skipIf(LAUNCHER, "POSIX modes and owners")
    def test_a_settings_file_others_may_have_written_is_not_used(self):
        # It could name a dictionary of theirs: the run stops, naming it.
        cases = [
            # (the file's mode, its folder's mode, given to another user, why)
            (0o644, 0o700, False, None),
            (0o664, 0o700, False, b"group or others may write it"),
            (0o644, 0o777, False, b"group or others may write its folder"),
            (0o644, 0o700, True, b"it belongs to another user"),
        ]
        for mode, folder_mode, given_away, why in cases:
            if given_away and os.geteuid() != 0:
                continue
            with self.subTest(mode=oct(mode), folder=oct(folder_mode), given_away=given_away):
                self.settings(b"--format=word\n")
                os.chmod(self.path, mode)
                os.chmod(self.folder, folder_mode)
                if given_away:
                    os.chown(self.path, NOBODY, NOBODY)
                out, err, status = run(self.files, b"kitte\n")
                os.chmod(self.folder, 0o700)
                if why is None:
                    self.assertEqual((err, status), (b"", 0))
                    self.assertIn(b"kitte\t" + euc("切手【きって】"), out)
                else:
                    self.assertEqual((out, status), (b"", 2))
                    self.assertEqual(err, b"yomidex: the settings file " + self.path.encode() +
                                     b" is not used: " + why + b"\n")

    def test_options_kept_and_the_command_line_wins(self):
        self.settings(b"# mine\n--format=json\n\n--loose\n")
        out, err, status = run(self.files, args=["matcha"])
        self.assertEqual((err, status), (b"", 0))
        self.assertEqual([json.loads(line)["key"] for line in out.decode().splitlines()],
                         ["maccha"])  # loose, and JSON
        cases = {
            "--format=plain": (answer((b"maccha", b"green tea")), 0),
            "--no-loose": (b'{"query":"matcha","matches":0}\n', 1),
            "--no-config": (NO_MATCH, 1),
        }
        for option, (expected, status) in cases.items():
            with self.subTest(option):
                self.assertEqual(run(self.files, args=[option, "matcha"]),
                                 (expected, b"", status))

    def test_deinflect_kept_and_undone(self):
        self.settings(b"--deinflect\n")
        self.assertEqual(run(with_dictionary(VERB_DICTIONARY), args=["kitte"]),
                         (b"kitte\t/(n) stamp/(P)/\n(kiru: te-form)\nkiru\t/(v5r,vt) to cut/\n\n",
                          b"", 0))
        self.assertEqual(run(with_dictionary(VERB_DICTIONARY), args=["--no-deinflect", "kitte"]),
                         (answer((b"kitte", b"/(n) stamp/(P)/")), b"", 0))

    def test_through_pipes_the_users_own_file_is_not_read(self):
        own = os.path.join(os.environ["XDG_CONFIG_HOME"], "yomidex")
        os.makedirs(own, exist_ok=True)
        try:
            with open(os.path.join(own, "config"), "wb") as f:
                f.write(b"--format=json\n--bad-option\n")
            self.assertEqual(run(self.files, b"kitte\nq\n"),
                             (answers([(b"kitte", b"postage stamp")]), b"", 0))
        finally:
            shutil.rmtree(own)

    def test_a_bad_line_is_a_usage_error(self):
        self.settings(b"--loose\n--bad\n")
        out, err, status = run(self.files, args=["kitte"])
        self.assertEqual((out, status), (b"", 2))
        self.assertTrue(err.endswith(b":2: unknown option '--bad'" + LINE_END), err)

    def test_its_dictionary_is_used_where_there_is_no_configuration(self):
        elsewhere = os.path.join(self.folder, "kana.txt")
        with open(elsewhere, "wb") as f:
            f.write(KANA_DICTIONARY)
        named = private_home.windows_path(elsewhere) if LAUNCHER else elsewhere
        self.settings(b"--dictionary=" + named.encode() + b"\n")
        self.assertEqual(run({}, args=["kitte"]), (self.stamp, b"", 0))
        other = with_dictionary(lines("切手 【きって】 from the configuration"))
        self.assertEqual(run(other, args=["kitte"]),
                         (answer((b"kitte", b"from the configuration")), b"", 0))


if __name__ == "__main__":
    unittest.main()


KANJIDIC = lines(
    "# KANJIDIC JIS X 0208 Kanji Information File/a fixture in its format/",
    "亜 3021 U4e9c B1 C7 G8 S7 XJ05033 F1509 J1 N43 V81 Yya4 Wa ア つ.ぐ T1 や つぎ "
    "{Asia} {rank next} {come after} {-ous}",
    "茶 3123 U8336 B140 G2 S9 S10 F1116 J3 N3959 ZQX9 チャ サ {tea}",
    "茗 5568 U8317 B140 S9 V4953 ミョウ メイ ちゃ {tea} {tea leaves}",
    "道 3B3B U9053 B162 G2 S12 F207 J4 ドウ トウ みち T2 しんにょう {road-way} {street}",
    "継 3751 U7d99 B120 G8 S13 F743 J1 ケイ つ.ぐ まま- {inherit} {succeed}",
    "込 3979 U8fbc B162 G8 S5 F1124 J2 -こ.む こ.む こ.める {crowded} {mixture}",
    "not a kanji's line at all",
) + b"\xff\xfe 3021 {invalid bytes}\n" + euc("鬱 3D3D S29 ウツ {") + b"x" * (1 << 20) + b"}\n"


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
            ("/tea", self.CHA + self.MEI),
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
        self.assertEqual(self.ask(["茶"], ["--format=rich", "-d", "missing.txt"], files),
                         (b"", b"", 1))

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
                self.assertEqual(run(self.FILES, b"cha\n", args=args), (b"", b"", status))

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
