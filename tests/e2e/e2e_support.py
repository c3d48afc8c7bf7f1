"""What the end-to-end tests share: the built program run in a fresh
temporary folder with a configuration file, a dictionary and piped
standard input (run), the checks of such a run (answered), the dictionaries
the tests read, and which cases are slow.

Environment:
  YOMIDEX           the program to run (required)
  YOMIDEX_LAUNCHER  words put before it, e.g. a Windows program loader
  YOMIDEX_LINE_END  "crlf" when the program writes CR LF line ends
  YOMIDEX_SANITIZED "1" when the program is built with the sanitizers, which
                    cannot run in a limited address space
  YOMIDEX_E2E_CASES "quick" for all but the slow cases, "slow" for those
                    alone; all by default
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
# launcher's own error on standard error, or hangs, or (on a busy machine)
# ends with status 1 having written nothing: such a run is started again,
# at most twice. (A run that means to end so, silently, ends so again.)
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


# The reader of text whose answers a machine without MeCab gives too.
TEXT_BY_THE_DICTIONARY = "--text-reader=dictionary"


def run(files, stdin=b"", args=(), address_space=None, stdin_from=None, stdout_to=None,
        ignore_sigpipe=False, env=None):
    """Runs the program in a new folder holding `files` (name -> bytes, or
    None for a folder), in at most `address_space` bytes of address space
    when given. Standard input is `stdin`, or comes from `stdin_from` (a file
    name, or "closed"); standard output is captured, or goes to `stdout_to`
    (a file name, a descriptor, or "closed"); `env` adds to the environment.
    Text is read by the dictionary's words unless `args` name a reader, so
    that answers are the same where MeCab is installed and where it is not;
    a run with no argument at all is the plain console, given none.
    Returns (stdout, stderr, exit status)."""
    if args and not any(str(a).startswith("--text-reader") for a in args):
        args = [TEXT_BY_THE_DICTIONARY, *args]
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
                    env={**os.environ, **(env or {})}, **streams)
            except subprocess.TimeoutExpired:
                if last:
                    raise
                continue
            # The program never writes to standard error: a run that wrote
            # there and nothing else failed in the launcher, before it.
            if not last and done.stdout == b"" and done.stderr != b"":
                continue
            if not last and LAUNCHER and done.stdout == b"" and done.stderr == b"" \
                    and done.returncode == 1:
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


def answer(*pairs):
    """One answer as written: a line for each (key, gloss), then an empty
    line; "No match." when there is no pair."""
    return b"".join(k + b"\t" + g + b"\n" for k, g in pairs) + b"\n" if pairs else NO_MATCH


def project_version():
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "CMakeLists.txt")) as f:
        return re.search(r"project\(yomidex VERSION ([0-9.]+)", f.read()).group(1).encode()


SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sample",
                      "sample-dictionary.txt")

VERB_DICTIONARY = lines(
    "切手 【きって】 /(n) stamp/(P)/",
    "着る 【きる】 /(v1,vt) to wear/(P)/",
    "切る 【きる】 /(v5r,vt) to cut/",
    "食べる 【たべる】 /(v1,vt) (1) to eat/(2) to live on/(P)/",
    "行く 【いく】 /(v5k-s,vi) to go/(P)/",
)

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

KANJIDIC = lines(
    "# KANJIDIC JIS X 0208 Kanji Information File/a fixture in its format/",
    "亜 3021 U4e9c B1 C7 G8 S7 XJ05033 F1509 J1 N43 V81 Yya4 Wa ア つ.ぐ T1 や つぎ "
    "{Asia} {rank next} {come after} {-ous}",
    "茶 3123 U8336 B140 G2 S9 S10 F1116 J3 N3959 ZQX9 チャ サ {tea}",
    "茗 5568 U8317 B140 S9 V4953 ミョウ メイ ちゃ {tea} {tea leaves}",
    "薄 4796 U8584 B140 G8 S16 F500 ハク うす.い {dilute} {weak (tea)}",
    "道 3B3B U9053 B162 G2 S12 F207 J4 ドウ トウ みち T2 しんにょう {road-way} {street}",
    "継 3751 U7d99 B120 G8 S13 F743 J1 ケイ つ.ぐ まま- {inherit} {succeed}",
    "込 3979 U8fbc B162 G8 S5 F1124 J2 -こ.む こ.む こ.める {crowded} {mixture}",
    "not a kanji's line at all",
) + b"\xff\xfe 3021 {invalid bytes}\n" + euc("鬱 3D3D S29 ウツ {") + b"x" * (1 << 20) + b"}\n"


def mecab_reads(files):
    """Whether MeCab reads text here (its library and an IPADIC dictionary
    installed: not under Wine), as --verbose says."""
    err = run(files, "寿司を".encode("euc_jp") + b"\n",
              args=["--text-reader=mecab", "--verbose", "--scan"])[1]
    return b"text read by MeCab with" in err


def answered(case, files, stdin=b"", args=()):
    """The standard output of a run that ends well and says nothing on
    standard error, as `case` checks."""
    out, err, status = run(files, stdin, args=list(args))
    case.assertEqual((err, status), (b"", 0))
    return out


def slow(test):
    """Marks a test that takes seconds: left out of the quick cases (see
    load_tests), so that a quick loop (ctest -LE slow) can leave it out."""
    test.slow = True
    return test


def load_tests(loader, tests, pattern):
    """The tests of a module, as YOMIDEX_E2E_CASES asks: all, the quick or
    the slow ones."""
    wanted = os.environ.get("YOMIDEX_E2E_CASES", "all")
    chosen = unittest.TestSuite()

    def add(suite):
        for test in suite:
            if isinstance(test, unittest.TestSuite):
                add(test)
                continue
            is_slow = getattr(getattr(test, test._testMethodName, None), "slow", False)
            if wanted == "all" or (wanted == "slow") == is_slow:
                chosen.addTest(test)

    add(tests)
    return chosen
