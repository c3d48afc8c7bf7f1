"""End-to-end tests of the driver: the configuration, the options, the settings
file, queries given as arguments, failing streams and the exit status (see
e2e_support.py).
"""

import private_home  # first: no test touches the real home
from e2e_support import *  # noqa: F401,F403  (the shared run, checks and dictionaries)
from e2e_support import load_tests  # noqa: F401  (quick or slow cases)


class Driver(unittest.TestCase):
    """Configuration, the dictionary file and the exit status."""

    def assert_fails_silently(self, files):
        out, err, status = run(files, b"kitte\nq\n")
        self.assertEqual((out, err, status), (b"", b"", 1))

    @unittest.skipIf(LAUNCHER, "POSIX file names")
    def test_a_file_name_cannot_drive_the_terminal(self):
        # OSC 0 (the title), OSC 52 (the clipboard), the screen cleared, C1 CSI.
        name = "d\x1b]0;TITLE\x07\x1b]52;c;SGVsbG8=\x07\x1b[2J\u009bx.txt"
        shown = b"d^[]0;TITLE^G^[]52;c;SGVsbG8=^G^[[2J\\x9bx.txt"
        environment = {"LC_ALL": "C.UTF-8"}
        cases = {
            "a dictionary that is missing": ({}, ["--build-index", "-d", name]),
            "where the index came from": ({name: euc("切手 【きって】 stamp\n")},
                                          ["--verbose", "--no-index-file", "-d", name, "kitte"]),
            "a setting that is none": ({}, ["--no-config", "--format=\x1b[2J"]),
        }
        for what, (files, args) in cases.items():
            with self.subTest(what):
                _, err, _ = run(files, args=args, env=environment)
                self.assertNotIn(b"\x1b", err)
                self.assertNotIn(b"\x07", err)
                self.assertNotIn(b"\xc2\x9b", err)
                if what != "a setting that is none":
                    self.assertIn(shown, err)
                else:
                    self.assertIn(b"'^[[2J'", err)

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

    @slow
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

    @unittest.skipIf(LAUNCHER, "the locale's charset is the system's code page there")
    def test_utf8_piped_in_a_utf8_locale_is_noted_once(self):
        files = with_dictionary(KANA_DICTIONARY)
        note = b"yomidex: a line read is UTF-8, not EUC-JP: --encoding=utf-8 reads it as such\n"
        utf8 = "きって\nきって\n".encode("utf-8")
        cases = {
            # locale, what is piped, options, what standard error says
            "UTF-8 piped": ("C.UTF-8", utf8, ["--show-word"], note),
            "EUC-JP piped": ("C.UTF-8", euc("きって\n"), ["--show-word"], b""),
            "the C locale": ("C", utf8, ["--show-word"], b""),
            "--encoding given": ("C.UTF-8", utf8, ["--encoding=utf-8"], b""),
            "the console given no option": ("C.UTF-8", utf8, [], b""),
        }
        for name, (locale, piped, args, said) in cases.items():
            with self.subTest(name):
                out, err, status = run(files, piped + b"q\n", args=args, env={"LC_ALL": locale})
                self.assertEqual((err, status), (said, 0))
        # The answers stay the console's: the bytes read are looked up as
        # they are.
        self.assertEqual(run(files, utf8 + b"q\n", args=["--show-word"],
                             env={"LC_ALL": "C.UTF-8"})[0],
                         run(files, utf8 + b"q\n", args=["--show-word"])[0])

    def test_no_hint_through_pipes(self):
        # The hint is for a person at a terminal: standard error stays empty.
        with open(SAMPLE, "rb") as f:
            files = with_dictionary(f.read())
        self.assertEqual(run(files, b"nihon\nq\n"), (answers(NO_MATCH), b"", 0))

    def test_a_run_that_fails_ends_with_status_2_says_why_and_writes_no_answer(self):
        out, err, status = run({}, args=["kitte"])
        self.assertEqual((out, status), (b"", 2))
        self.assertRegex(err, b"^yomidex: cannot open Yomidexconfig.dat in .*; it names the "
                         b"dictionary file \\(see yomidex --help\\)" + re.escape(LINE_END) + b"$")
        # Output that cannot be written says nothing more.
        self.assertEqual(run(with_dictionary(KANA_DICTIONARY), args=["kitte"], stdout_to="closed"),
                         (b"", b"", 2))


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
        self.assertEqual(run({}, args=["-d", "none.txt", "kitte"]), (
            b"", b"yomidex: cannot open the dictionary none.txt: No such file or directory" +
            LINE_END, 2))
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


if __name__ == "__main__":
    unittest.main()
