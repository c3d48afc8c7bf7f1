"""End-to-end tests at a terminal: the built program run under a
pseudo-terminal, its queries typed with the line editor's keys. Skipped when
the program is built without line editing.

Environment:
  YOMIDEX  the program to run (required)
"""

import private_home  # noqa: F401  (first: no test touches the real home)
import fcntl
import os
import pty
import re
import struct
import select
import shutil
import signal
import subprocess
import tempfile
import termios
import time
import unittest

PROGRAM = os.path.abspath(os.environ["YOMIDEX"])
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLE = os.path.join(ROOT, "sample", "sample-dictionary.txt")
PROMPT = b"Reading to search for: "
TIMEOUT = 10  # seconds to wait for an expected output; guards against a hang

UP, LEFT = b"\x1b[A", b"\x1b[D"
ENTER, CTRL_C, CTRL_D = b"\r", b"\x03", b"\x04"


def built_with_line_editing():
    done = subprocess.run([PROGRAM, "--version"], capture_output=True, timeout=TIMEOUT)
    return b"line editing: libedit" in done.stdout


def answer(*lines):
    """What the program writes for one answer at a terminal, which turns each
    line feed into CR LF, and the next prompt."""
    text = b"".join(line + b"\n" for line in lines) + b"\n"
    return text.replace(b"\n", b"\r\n") + PROMPT


def take_terminal():
    """In the child: a session of its own, whose controlling terminal is its
    standard input's."""
    os.setsid()
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


@unittest.skipUnless(built_with_line_editing(), "built without line editing")
class Terminal(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="yomidex-tty-")
        shutil.copy(SAMPLE, os.path.join(self.folder, "dictionary.txt"))
        with open(os.path.join(self.folder, "dictionary.txt"), "ab") as f:
            f.write("長 【%s】 long reading\n".encode("euc_jp") % ("か" * 127).encode("euc_jp"))
        with open(os.path.join(self.folder, "Yomidexconfig.dat"), "wb") as f:
            f.write(b"dictionary.txt\n")
        self.process = None
        self.master = None
        self.pending = b""

    def start(self, term="xterm", stderr_at_terminal=False, args=(), controlling=False,
              **env_changes):
        """Starts the program at a new terminal; its standard error goes to a
        pipe, or to the terminal too. `controlling`: the terminal is the
        program's own, whose Ctrl-C signals it."""
        self.master, slave = pty.openpty()
        # Long answers are written directly, not paged (see AtATerminal).
        # Each test's history is its own.
        env = dict(os.environ, TERM=term, LANG="C.UTF-8", PAGER="",
                   XDG_STATE_HOME=os.path.join(self.folder, "state"))
        env.pop("LC_ALL", None)
        env.pop("YOMIDEX_PAGER", None)
        env.update(env_changes)
        if term is None:
            env.pop("TERM")
        # Text read by the dictionary's words, MeCab installed or not.
        self.process = subprocess.Popen([PROGRAM, "--text-reader=dictionary", *args], cwd=self.folder, stdin=slave, stdout=slave,
                                        stderr=slave if stderr_at_terminal else subprocess.PIPE,
                                        env=env, start_new_session=not controlling,
                                        preexec_fn=take_terminal if controlling else None)
        os.close(slave)

    def tearDown(self):
        if self.process is not None:
            if self.process.poll() is None:
                self.process.kill()
            self.process.wait(TIMEOUT)
            if self.process.stderr is not None:
                self.process.stderr.close()
        if self.master is not None:
            os.close(self.master)
        shutil.rmtree(self.folder)

    def read_to_end(self):
        """Everything the terminal shows until the program has closed it."""
        shown = self.pending
        deadline = time.monotonic() + TIMEOUT
        while True:
            ready, _, _ = select.select([self.master], [], [], max(0, deadline - time.monotonic()))
            self.assertTrue(ready, "the terminal stays open; it shows %r" % shown)
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                return shown
            shown += chunk

    def read_until(self, ending):
        """Everything the terminal shows up to and including `ending`."""
        deadline = time.monotonic() + TIMEOUT
        while ending not in self.pending:
            ready, _, _ = select.select([self.master], [], [], max(0, deadline - time.monotonic()))
            self.assertTrue(ready, "waited for %r; the terminal shows %r" % (ending, self.pending))
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                chunk = b""
            self.assertTrue(chunk, "output ended; the terminal shows %r" % self.pending)
            self.pending += chunk
        at = self.pending.index(ending) + len(ending)
        shown, self.pending = self.pending[:at], self.pending[at:]
        return shown

    def type(self, keys):
        """Types `keys` once the editor has the terminal: until then, the
        terminal itself would echo them too."""
        deadline = time.monotonic() + TIMEOUT
        while termios.tcgetattr(self.master)[3] & termios.ICANON:
            self.assertLess(time.monotonic(), deadline, "the editor never took the terminal")
            time.sleep(0.001)
        os.write(self.master, keys)

    def query(self, keys):
        """Types `keys` and Enter; returns what the terminal shows up to the
        next prompt."""
        self.type(keys + ENTER)
        return self.read_until(PROMPT)

    def end(self):
        self.type(CTRL_D)
        self.assertEqual(self.process.wait(TIMEOUT), 0)
        self.assertEqual(self.process.stderr.read(), b"")

    def close(self):
        """Lets go of the run that ended, for another to start."""
        if self.process.stderr is not None:
            self.process.stderr.close()
        os.close(self.master)
        self.process = self.master = None

    def test_type_recall_edit_and_end(self):
        self.start()
        self.assertEqual(self.read_until(PROMPT), PROMPT)
        # The editor echoes the line and its line end; then come the answer
        # and the prompt, as through a pipe.
        self.assertEqual(self.query(b"kyou"),
                         b"kyou\r\n" + answer(b"kyou\ttoday; this day", b"kyou\tcapital (city)"))
        # Up recalls it; the cursor moves back to its start, where "tou" goes.
        self.type(UP)
        self.read_until(b"kyou")
        self.assertTrue(self.query(LEFT * 4 + b"tou").endswith(answer(b"toukyou\tTokyo")))
        self.end()

    def test_a_long_answer_is_paged_and_the_prompt_comes_back(self):
        pager = os.path.join(self.folder, "pager")
        with open(pager, "w") as f:
            f.write('#!/bin/sh\ncat > "$0.got"\n')
        os.chmod(pager, 0o755)
        self.start(PAGER=pager)
        self.read_until(PROMPT)
        shown = self.query(b"*")
        self.assertNotIn(b"kitte\tpostage stamp", shown)
        with open(pager + ".got", "rb") as f:
            self.assertIn(b"kitte\tpostage stamp\n", f.read())
        self.assertIn(b"today", self.query(b"kyou"))  # short: not paged
        self.end()

    def test_a_query_that_finds_nothing_gets_a_hint_on_standard_error(self):
        self.start(stderr_at_terminal=True)
        self.read_until(PROMPT)

        def hinted(hint):
            # Right under "No match.", before the answer's closing empty line.
            return answer(b"No match.").replace(b"No match.\r\n", b"No match.\r\n" + hint + b"\r\n")

        # Keys a loose lookup finds, then keys that begin with the query,
        # each with its word.
        nihon = "did you mean: nihon' 日本, nihon'go 日本語".encode()
        self.assertEqual(self.query(b"nihon"), b"nihon\r\n" + hinted(nihon))
        self.assertEqual(self.query(b"zzz"), b"zzz\r\n" + answer(b"No match."))  # none to name
        # English typed without its mark.
        self.assertEqual(self.query(b"water"),
                         b"water\r\n" + hinted("did you mean: /water 水".encode()))
        # A reading typed in kana: the keys to try for its romaji.
        self.assertEqual(self.query("にほ".encode()), "にほ".encode() + b"\r\n" + hinted(nihon))
        self.type(CTRL_D)
        self.assertEqual(self.process.wait(TIMEOUT), 0)

    def test_hints_name_the_dictionary_forms_deinflection_would_find(self):
        with open(os.path.join(self.folder, "dictionary.txt"), "ab") as f:
            f.write("食べる 【たべる】 /(v1,vt) to eat/(P)/\n".encode("euc_jp"))
        for args in ([], ["--show-word"]):
            with self.subTest(args=args):
                # --no-scan: a query in Japanese is not read as text; it is
                # deinflected unless --no-deinflect, romaji only with
                # --deinflect.
                # Kunrei-shiki too.
                for deinflect, hinted in (([], (b"tabemashita", b"tabemasita")),
                                          (["--no-deinflect"],
                                           (b"tabemashita", "食べました".encode()))):
                    self.start(stderr_at_terminal=True, args=args + ["--no-scan"] + deinflect)
                    self.read_until(PROMPT)
                    for query in hinted:
                        self.assertIn("No match.\r\ndid you mean: taberu 食べる\r\n".encode(),
                                      self.query(query))
                    if not deinflect:
                        self.assertIn(b"polite past", self.query("食べました".encode()))
                    self.type(CTRL_D)
                    self.assertEqual(self.process.wait(TIMEOUT), 0)
                    self.close()

    def test_a_hints_control_characters_cannot_drive_the_terminal(self):
        with open(os.path.join(self.folder, "dictionary.txt"), "ab") as f:
            f.write(b"\x1b]0;title\x07" + "語 【ぜっと】 z\n".encode("euc_jp"))
        self.start(stderr_at_terminal=True, args=["--show-word"])
        self.read_until(PROMPT)
        shown = self.query(b"zet")
        self.assertIn("did you mean: zetto ^[]0;title^G語".encode("utf-8"), shown)
        self.assertNotIn(b"\x1b]", shown)
        self.type(CTRL_D)
        self.assertEqual(self.process.wait(TIMEOUT), 0)

    def test_history_skips_a_query_equal_to_the_one_before(self):
        self.start()
        self.read_until(PROMPT)
        for word in (b"inu", b"neko", b"neko"):
            self.query(word)
        # Two steps back: "inu", not the first "neko".
        self.assertTrue(self.query(UP + UP).endswith(answer(b"inu\tdog")))
        self.end()

    def test_history_is_kept_from_run_to_run(self):
        history = os.path.join(self.folder, "state", "yomidex", "history")
        self.start()
        self.read_until(PROMPT)
        for word in (b"inu", b"neko"):
            self.query(word)
        self.type(b"q" + ENTER)
        self.assertEqual(self.process.wait(TIMEOUT), 0)
        self.close()
        with open(history, "rb") as f:
            self.assertEqual(f.read(), b"inu\nneko\n")  # not the quit word
        self.assertEqual(os.stat(history).st_mode & 0o777, 0o600)
        self.assertEqual(os.stat(os.path.dirname(history)).st_mode & 0o777, 0o700)
        # The next run recalls them, after its own queries.
        self.start()
        self.read_until(PROMPT)
        self.assertTrue(self.query(UP + UP).endswith(answer(b"inu\tdog")))
        self.end()
        with open(history, "rb") as f:
            self.assertEqual(f.read(), b"inu\nneko\ninu\n")

    def test_history_is_not_kept_where_not_asked_or_not_safe(self):
        history = os.path.join(self.folder, "state", "yomidex", "history")
        # --no-history: none written.
        self.start(args=["--no-history"])
        self.read_until(PROMPT)
        self.query(b"inu")
        self.end()
        self.close()
        self.assertFalse(os.path.exists(history))
        # A file others may write is neither read nor written.
        os.makedirs(os.path.dirname(history), mode=0o700)
        with open(history, "wb") as f:
            f.write(b"neko\n")
        os.chmod(history, 0o666)
        self.start()
        self.read_until(PROMPT)
        self.query(b"inu")
        self.assertNotIn(b"neko", self.query(UP + UP))
        self.end()
        with open(history, "rb") as f:
            self.assertEqual(f.read(), b"neko\n")
        # Through pipes the history is never touched.
        os.chmod(history, 0o600)
        subprocess.run([PROGRAM], input=b"kitte\n", cwd=self.folder, capture_output=True,
                       env=dict(os.environ, XDG_STATE_HOME=os.path.join(self.folder, "state")),
                       timeout=TIMEOUT)
        with open(history, "rb") as f:
            self.assertEqual(f.read(), b"neko\n")

    def test_lines_are_taken_as_through_a_pipe(self):
        self.start()
        self.read_until(PROMPT)
        self.assertTrue(self.query("きって".encode()).endswith(answer(b"kitte\tpostage stamp")))
        long_key = b"ka" * 127  # a longer line is looked up by its first 254 bytes
        self.assertTrue(self.query(b"ka" * 150).endswith(answer(long_key + b"\tlong reading")))
        self.assertTrue(self.query(b"").endswith(answer(b"\t", b"\t")))  # the two comment lines
        self.type(b"quit" + ENTER)
        self.assertEqual(self.process.wait(TIMEOUT), 0)

    def test_kana_typed_at_a_utf8_terminal(self):
        # The terminal's charset is the locale's, UTF-8: what is typed is
        # read as UTF-8, and answers are written in it.
        for args, line in (((), b"kyou\ttoday; this day"),
                           (("--show-word",), "kyou\t今日【きょう】\ttoday; this day".encode())):
            with self.subTest(args=args):
                self.start(args=args)
                self.read_until(PROMPT)
                shown = self.query("きょう".encode())
                self.assertTrue(shown.startswith("きょう".encode() + b"\r\n" + line + b"\r\n"), shown)
                self.end()
                os.close(self.master)
                self.process = self.master = None

    def test_tab_completes_and_types_nothing(self):
        self.start()
        self.read_until(PROMPT)
        shown = self.query(b"sa\t")  # the folder holds "sample" nowhere, "dictionary.txt" does
        self.assertNotIn(b"dictionary", shown)
        self.assertNotIn(b"\t", shown.split(b"\r\n")[0])
        self.assertTrue(shown.endswith(b"No match.\r\n\r\n" + PROMPT), shown)
        self.end()

    def test_ctrl_d_ends_the_line_before_the_program_ends(self):
        self.start()
        self.read_until(PROMPT)
        self.type(CTRL_D)
        self.assertEqual(self.process.wait(TIMEOUT), 0)
        self.assertTrue(self.read_to_end().endswith(b"\r\n"))

    def test_ctrl_c_ends_the_line_and_the_run_by_the_signal(self):
        # With the line editor and with lines read as through a pipe.
        for term in ("xterm", "nosuchterm"):
            with self.subTest(term=term):
                self.start(term=term, controlling=True)
                self.read_until(PROMPT)
                if term == "xterm":
                    self.type(b"kyo" + CTRL_C)
                else:
                    os.write(self.master, b"kyo" + CTRL_C)
                self.assertEqual(self.process.wait(TIMEOUT), -signal.SIGINT)
                self.assertTrue(self.read_to_end().endswith(b"\r\n"))
                self.close()

    def test_typing_at_a_terminal_whose_answers_go_to_a_pipe_names_the_encoding(self):
        # yomidex | tee log: the console reads and writes the dictionary's
        # bytes, as through pipes; standard error, at the terminal, says so.
        master, slave = pty.openpty()
        env = dict(os.environ, TERM="xterm", LANG="C.UTF-8")
        env.pop("LC_ALL", None)
        for args, said in (([], True), (["--encoding=utf-8"], False)):
            with self.subTest(args=args):
                process = subprocess.Popen([PROGRAM, "--text-reader=dictionary", *args],
                                           cwd=self.folder, stdin=slave, stdout=subprocess.PIPE,
                                           stderr=slave, env=env)
                os.write(master, b"q\n")
                out, _ = process.communicate(timeout=TIMEOUT)
                self.assertEqual((out, process.returncode), (PROMPT, 0))
                shown = b""
                while select.select([master], [], [], 0.2)[0]:
                    shown += os.read(master, 4096)
                self.assertEqual(b"--encoding=utf-8 reads and writes" in shown, said, shown)
        os.close(slave)
        os.close(master)

    def test_an_unknown_or_missing_terminal_reads_plain_lines_silently(self):
        for term in ("nosuchterm", "", None):
            with self.subTest(term=term):
                self.start(term=term)
                self.read_until(PROMPT)
                os.write(self.master, b"kyou\n")  # the terminal itself echoes it
                self.assertTrue(self.read_until(PROMPT).endswith(
                    answer(b"kyou\ttoday; this day", b"kyou\tcapital (city)")))
                os.write(self.master, b"q\n")
                self.assertEqual(self.process.wait(TIMEOUT), 0)
                self.assertEqual(self.process.stderr.read(), b"")
                self.process.stderr.close()
                os.close(self.master)
                self.process = self.master = None

    def test_a_run_that_cannot_start_says_why_at_a_terminal(self):
        os.remove(os.path.join(self.folder, "Yomidexconfig.dat"))
        with open(os.path.join(self.folder, "yomidexconfig.dat"), "wb") as f:
            f.write(b"dictionary.txt\n")
        self.start(stderr_at_terminal=True)
        self.assertEqual(self.process.wait(TIMEOUT), 1)
        self.assertEqual(
            self.read_to_end(),
            b"yomidex: cannot open Yomidexconfig.dat in " + os.path.realpath(self.folder).encode() +
            b": No such file or directory; it names the dictionary file (see yomidex --help); "
            b"yomidexconfig.dat is there, but the name is Yomidexconfig.dat\r\n")

    def test_a_missing_character_dictionary_says_why_at_a_terminal(self):
        self.start(stderr_at_terminal=True, args=["-k", "--kanji-dictionary=kanji.txt", "cha"])
        self.assertEqual(self.process.wait(TIMEOUT), 2)
        self.assertEqual(self.read_to_end(), b"yomidex: cannot open the character dictionary "
                         b"kanji.txt: No such file or directory\r\n")

    def test_a_dictionary_without_kana_readings_is_pointed_out(self):
        with open(os.path.join(self.folder, "dictionary.txt"), "wb") as f:
            f.write("今日 【きょう】 today\n".encode("utf-8"))
        self.start(stderr_at_terminal=True, args=["kyou"])
        self.assertEqual(self.process.wait(TIMEOUT), 1)  # the query found nothing
        shown = self.read_to_end()
        self.assertIn(b"yomidex: no reading in dictionary.txt is in kana", shown)
        self.assertIn(b"--dictionary-encoding=utf-8", shown)
        self.assertTrue(shown.endswith(b"No match.\r\n\r\n"), shown)

    def test_a_damaged_index_file_is_given_up_with_standard_error_at_a_terminal(self):
        # A dictionary whose keys fill several blocks of the index file; a
        # first run writes the file beside it, then one byte of its first block of keys
        # is damaged, which only the warning about the dictionary reads.
        dictionary = os.path.join(self.folder, "dictionary.txt")
        with open(dictionary, "wb") as f:
            subprocess.run([os.path.join(ROOT, "tools", "make-dictionary"), "20000"], stdout=f,
                           check=True, timeout=TIMEOUT)
        queries = ["kyou", "ka*ta", "/water"]
        truth = subprocess.run([PROGRAM, "--no-index-file", *queries], cwd=self.folder,
                               capture_output=True, timeout=TIMEOUT)
        subprocess.run([PROGRAM, "--build-index"], cwd=self.folder, capture_output=True,
                       check=True, timeout=TIMEOUT)
        with open(dictionary + ".ydx", "r+b") as f:
            keys_at = struct.unpack_from("<Q", f.read(432), 136)[0]  # the first section's
            f.seek(keys_at)
            byte = f.read(1)[0]
            f.seek(keys_at)
            f.write(bytes([byte ^ 1]))
        self.start(stderr_at_terminal=True, args=queries)
        # The hints a query that finds nothing gets at a terminal aside.
        shown = re.sub(rb"did you mean: [^\r]*\r\n", b"", self.read_to_end())
        self.assertEqual(shown, truth.stdout.replace(b"\n", b"\r\n"))
        self.assertEqual(self.process.wait(TIMEOUT), truth.returncode)



class AtATerminal(unittest.TestCase):
    """What depends on standard output being a terminal: colour, the settings
    file, the pager."""

    def shown(self, args, rows=24, added=b"", **env_changes):
        """What the terminal shows of a run with `args`: its queries answered,
        its standard output (and only that) at a new terminal of `rows`
        rows. `added`: lines added to the sample dictionary."""
        folder = tempfile.mkdtemp(prefix="yomidex-tty-")
        master, slave = pty.openpty()
        fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, 80, 0, 0))
        try:
            shutil.copy(SAMPLE, os.path.join(folder, "dictionary.txt"))
            with open(os.path.join(folder, "dictionary.txt"), "ab") as f:
                f.write(added)
            with open(os.path.join(folder, "Yomidexconfig.dat"), "wb") as f:
                f.write(b"dictionary.txt\n")
            env = dict(os.environ, TERM="xterm", LANG="C.UTF-8")
            for name in ("NO_COLOR", "LC_ALL", "PAGER", "YOMIDEX_PAGER"):
                env.pop(name, None)
            env.update(env_changes)
            process = subprocess.Popen([PROGRAM, *args], cwd=folder, stdin=subprocess.DEVNULL,
                                       stdout=slave, stderr=subprocess.DEVNULL, env=env)
            os.close(slave)
            slave = None
            shown = b""
            while True:
                ready, _, _ = select.select([master], [], [], TIMEOUT)
                self.assertTrue(ready, "the terminal stays open; it shows %r" % shown)
                try:
                    chunk = os.read(master, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    break
                shown += chunk
            self.assertEqual(process.wait(TIMEOUT), 0)
            return shown
        finally:
            if slave is not None:
                os.close(slave)
            os.close(master)
            shutil.rmtree(folder)

    def test_the_settings_file_is_read_at_a_terminal(self):
        config = tempfile.mkdtemp(prefix="yomidex-config-")
        try:
            os.makedirs(os.path.join(config, "yomidex"))
            with open(os.path.join(config, "yomidex", "config"), "wb") as f:
                f.write(b"--format=rich\n--color=never\n")
            shown = self.shown(["kyou"], XDG_CONFIG_HOME=config)
            # Answers to arguments are in the locale's charset.
            self.assertIn("今日【きょう】".encode("utf-8") + b"\r\n  1. today", shown)
            self.assertNotIn(b"\x1b[", shown)
        finally:
            shutil.rmtree(config)

    def test_a_settings_file_not_read_through_pipes_is_named_where_no_dictionary_is(self):
        """Standard input and output are pipes, so the settings file is not
        read; where it names the dictionary and Yomidexconfig.dat is missing,
        the message at the terminal of standard error says why."""
        folder = tempfile.mkdtemp(prefix="yomidex-tty-")
        config = tempfile.mkdtemp(prefix="yomidex-config-")
        master, slave = pty.openpty()
        try:
            os.makedirs(os.path.join(config, "yomidex"))
            settings = os.path.join(config, "yomidex", "config")
            with open(settings, "wb") as f:
                f.write(b"--dictionary=" + SAMPLE.encode() + b"\n")
            env = dict(os.environ, TERM="xterm", LANG="C.UTF-8", XDG_CONFIG_HOME=config)
            env.pop("YOMIDEX_CONFIG", None)
            process = subprocess.Popen([PROGRAM], cwd=folder, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.PIPE, stderr=slave, env=env)
            os.close(slave)
            slave = None
            out, _ = process.communicate(timeout=TIMEOUT)
            self.assertEqual(process.returncode, 1)
            self.assertEqual(out, b"")
            shown = b""
            while select.select([master], [], [], 0.5)[0]:
                try:
                    chunk = os.read(master, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    break
                shown += chunk
            self.assertIn(b"cannot open Yomidexconfig.dat", shown)
            self.assertIn(b"; the settings file " + settings.encode() + b" names one, but it is "
                          b"read only at a terminal or where YOMIDEX_CONFIG names it\r\n", shown)
        finally:
            if slave is not None:
                os.close(slave)
            os.close(master)
            shutil.rmtree(folder)
            shutil.rmtree(config)

    def test_colour_decisions(self):
        rich = ["--format=rich", "kyou"]
        cases = {
            "auto": (rich, {}, True),
            "NO_COLOR": (rich, {"NO_COLOR": "1"}, False),
            "NO_COLOR empty": (rich, {"NO_COLOR": ""}, False),
            "dumb terminal": (rich, {"TERM": "dumb"}, False),
            "never": (rich + ["--color=never"], {}, False),
            "always over NO_COLOR": (rich + ["--color=always"], {"NO_COLOR": "1"}, True),
            "plain, never": (["--color=always", "kyou"], {}, False),
        }
        for name, (args, env, coloured) in cases.items():
            with self.subTest(name):
                shown = self.shown(args, **env)
                self.assertIn("today".encode(), shown)
                self.assertEqual(b"\x1b[" in shown, coloured, shown)


    def test_a_dictionarys_control_characters_cannot_drive_the_terminal(self):
        # OSC 52 (the clipboard), OSC 0 (the window's title), a cleared
        # screen, the bell, a bare CR and 0x9B (CSI once converted to UTF-8).
        controls = (b"\x1b]52;c;eA==\x07 clip \x1b]0;title\x07 \x1b[2J clear \x07 bell "
                    b"over\rwritten \x9b" b"31m")
        added = "制御 【せいぎょ】 ".encode("euc_jp") + controls + b"\n"
        raw = [b"\x1b]", b"\x1b[2J", b"\x07", b"over\rwritten", b"\xc2\x9b"]
        cases = {
            "plain": ([], b"^[]52;c;eA==^G clip ^[]0;title^G ^[[2J clear ^G bell over^Mwritten "
                          b"\\x9b31m"),
            "word": (["--format=word"], b"^[]52;c;eA==^G"),
            "rich": (["--format=rich", "--color=always"], b"^[[2J clear ^G bell over^Mwritten"),
            "json": (["--format=json"], b"\\u001b]52;c;eA==\\u0007 clip"),
        }
        for name, (args, visible) in cases.items():
            with self.subTest(name):
                shown = self.shown(args + ["seigyo"], added=added)
                self.assertIn(visible, shown)
                for sequence in raw:
                    self.assertNotIn(sequence, shown)

    def test_long_answers_go_through_the_pager(self):
        """The sample's every entry (`*`, 47 lines) is taller than a screen of 10 rows;
        the pager is a script that records what it was given and runs the
        command given to it on the rest."""
        record = tempfile.mkdtemp(prefix="yomidex-pager-")
        try:
            pager = os.path.join(record, "pager")
            with open(pager, "w") as f:
                f.write('#!/bin/sh\necho "LESS=$LESS" > "$0.env"\n$1 >> "$0.got"\n')
            os.chmod(pager, 0o755)
            matcha = b"maccha\tpowdered green tea"
            cases = {
                # name: arguments, environment, lines the pager got (None: not run)
                "paged": (["*", "kyou"], {"PAGER": pager + " cat"}, 47),
                "YOMIDEX_PAGER first": (["*"], {"YOMIDEX_PAGER": pager + " cat", "PAGER": "false"},
                                        47),
                # A pager quit after one line ends that answer, not the run.
                "quit early": (["*", "*", "kyou"], {"PAGER": pager + " 'head -n 1'"}, 2),
                "--no-pager": (["--no-pager", "*"], {"PAGER": pager + " cat"}, None),
                # One that cannot be started leaves the answer written directly.
                "missing": (["*"], {"PAGER": "/nonexistent/pager"}, None),
                "empty PAGER": (["*"], {"PAGER": ""}, None),
            }
            for name, (args, env, lines) in cases.items():
                with self.subTest(name):
                    for leftover in (pager + ".got", pager + ".env"):
                        if os.path.exists(leftover):
                            os.remove(leftover)
                    shown = self.shown(args, rows=10, **env)
                    if lines is None:
                        self.assertFalse(os.path.exists(pager + ".got"))
                        self.assertIn(matcha, shown)
                        continue
                    with open(pager + ".got", "rb") as f:
                        self.assertEqual(f.read().count(b"\n"), lines)
                    with open(pager + ".env") as f:
                        self.assertEqual(f.read(), "LESS=FRX\n")
                    self.assertNotIn(matcha, shown)
                    if "kyou" in args:
                        self.assertIn(b"today", shown)  # short: written directly
        finally:
            shutil.rmtree(record)

if __name__ == "__main__":
    unittest.main()
