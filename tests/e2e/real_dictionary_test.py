"""End-to-end test on a real dictionary: Debian's EDICT file, converted by
tools/edict-to-yomidex, run through the built program. Skipped when the edict
package is not installed.

Environment:
  YOMIDEX             the program to run (required)
  YOMIDEX_INDEX_KEYS  the hook that prints every key of the index (required)
"""

import private_home  # noqa: F401  (first: no test touches the real home)
import json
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


    def deinflected_words(self, queries, args=()):
        """For each query, the words as written of the entries --deinflect
        finds for it as a conjugated word."""
        done = subprocess.run([PROGRAM, "--deinflect", "--format=json", "--encoding=utf-8", *args],
                              cwd=self.folder, input="\n".join(queries).encode() + b"\nquit\n",
                              capture_output=True, timeout=TIMEOUT)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        words = {query: set() for query in queries}
        for line in done.stdout.decode().splitlines():
            entry = json.loads(line)
            if "deinflected" in entry:
                words[entry["query"]].add(entry["headword"] or entry["reading"])
        return words

    def test_conjugated_words_of_ordinary_sentences_find_their_dictionary_form(self):
        for args, cases in [((), DEINFLECTED), (("--loose",), DEINFLECTED_LOOSELY)]:
            found = self.deinflected_words(list(cases), args)
            for query, word in cases.items():
                with self.subTest(query=query, args=args):
                    self.assertIn(word, found[query])


# Conjugated words as they stand in ordinary sentences, as written, in kana
# and in romaji, and the dictionary form each must find.
DEINFLECTED = {
    # As written.
    "食べました": "食べる", "飲みたい": "飲む", "行かなかった": "行く", "来ない": "来る",
    "見ている": "見る", "書いて": "書く", "読んだ": "読む", "話しました": "話す",
    "待って": "待つ", "死んだ": "死ぬ", "遊んでいる": "遊ぶ", "泳いだ": "泳ぐ",
    "買った": "買う", "言った": "言う", "帰ります": "帰る", "起きられない": "起きる",
    "寝ている": "寝る", "着ました": "着る", "切った": "切る", "知らない": "知る",
    "分かりません": "分かる", "使われる": "使う", "作らせる": "作る", "歩こう": "歩く",
    "走れば": "走る", "休め": "休む", "考えながら": "考える", "思わず": "思う",
    "聞こえない": "聞こえる", "始まった": "始まる", "終わりました": "終わる",
    "会いたかった": "会う", "住んでいます": "住む", "働いていた": "働く",
    "勉強しました": "勉強", "結婚した": "結婚", "運転できる": "運転", "高くない": "高い",
    "安かった": "安い", "美しくて": "美しい", "寒ければ": "寒い", "忙しそう": "忙しい",
    "大きさ": "大きい", "静かだった": "静か", "簡単です": "簡単", "有名じゃない": "有名",
    "面白かった": "面白い", "暑くなかった": "暑い", "立って": "立つ", "持っていた": "持つ",
    "呼んだ": "呼ぶ", "飛んで": "飛ぶ", "急げ": "急ぐ", "脱いだ": "脱ぐ", "押された": "押す",
    "貸して": "貸す", "返しました": "返す", "探している": "探す", "手伝わせた": "手伝う",
    "洗わなければ": "洗う", "払えない": "払う", "歌いましょう": "歌う", "笑われた": "笑う",
    "泣いちゃった": "泣く", "忘れてしまった": "忘れる", "覚えている": "覚える",
    "入れて": "入れる", "開けた": "開ける", "閉めました": "閉める", "出かけよう": "出かける",
    "生まれた": "生まれる", "変わらない": "変わる", "乗りました": "乗る", "降りて": "降りる",
    "座って": "座る", "送った": "送る", "取られた": "取る", "撮った": "撮る",
    "困っている": "困る", "頑張ります": "頑張る", "戻らなかった": "戻る",
    "続けられる": "続ける", "決めた": "決める", "調べました": "調べる", "比べて": "比べる",
    "信じない": "信じる", "生きている": "生きる", "落ちた": "落ちる", "足りない": "足りる",
    "来ました": "来る", "来られる": "来る", "楽しかった": "楽しい", "優しくない": "優しい",
    "強ければ": "強い", "近くて": "近い", "遠かった": "遠い", "早く": "早い",
    "行った": "行く", "飲ませられた": "飲む", "食べたくない": "食べる",
    # In kana.
    "たべました": "食べる", "のみたい": "飲む", "いかなかった": "行く", "みている": "見る",
    "よんだ": "読む", "はなしました": "話す", "まって": "待つ", "かった": "買う",
    "きます": "来る", "こない": "来る", "しない": "為る", "たかくない": "高い",
    "しずかだった": "静か", "わかりました": "分かる", "つかれた": "疲れる",
    "ねむかった": "眠い", "よかった": "良い",
    # In romaji, as the program spells it.
    "tabemashita": "食べる", "nomitai": "飲む", "ikanakatta": "行く", "miteiru": "見る",
    "kaite": "書く", "yon'da": "読む", "hanashimashita": "話す", "matte": "待つ",
    "shin'da": "死ぬ", "ason'deiru": "遊ぶ", "oyoida": "泳ぐ", "kaerimasu": "帰る",
    "nete": "寝る", "kitte": "切る", "shiranai": "知る", "wakarimasen'": "分かる",
    "tsukurareta": "作る", "arukou": "歩く", "hashireba": "走る", "yasumimashou": "休む",
    "takakunai": "高い", "yasukatta": "安い", "shizukadeshita": "静か", "kimasu": "来る",
    "konakatta": "来る", "ben'kyoushita": "勉強",
}

# Romaji as people type it, looked up loosely.
DEINFLECTED_LOOSELY = {
    "yonda": "読む", "shinde": "死ぬ", "benkyoushimashita": "勉強", "tabemasita": "食べる",
    "nonde": "飲む", "tabetai": "食べる", "ikimasen": "行く", "asonde": "遊ぶ",
}


if __name__ == "__main__":
    unittest.main()


KANJIDIC = "/usr/share/edict/kanjidic"


@unittest.skipUnless(os.path.exists(KANJIDIC), "the kanjidic package is not installed")
class RealKanjidic(unittest.TestCase):
    """Debian's KANJIDIC through --kanji: every kanji of the file is found by
    itself, and every tenth by its first reading."""

    def test_every_kanji_is_found_by_itself_and_by_its_readings(self):
        kanji, readings = [], []
        with open(KANJIDIC, "rb") as f:
            for line in f:
                fields = line.split()
                if not fields or fields[0].startswith(b"#"):
                    continue
                kanji.append(fields[0])
                # Its first on or kun reading: a kana field before T1 and T2.
                for field in fields[2:]:
                    if field in (b"T1", b"T2"):
                        break
                    if field.lstrip(b"-")[:1] in (b"\xa4", b"\xa5"):
                        readings.append((fields[0], field.replace(b"-", b"").replace(b".", b"")))
                        break
        folder = tempfile.mkdtemp(prefix="yomidex-kanjidic-")
        try:
            readings = readings[::10]
            queries = kanji + [reading for _, reading in readings]
            done = subprocess.run([PROGRAM, "-k", "--format=json"], cwd=folder,
                                  input=b"\n".join(queries) + b"\nquit\n", capture_output=True,
                                  timeout=TIMEOUT)
            self.assertEqual((done.returncode, done.stderr), (0, b""))
            found = {}
            for line in done.stdout.splitlines():
                answer = json.loads(line)
                found.setdefault(answer["query"], []).append(answer.get("kanji"))
            for character in kanji:
                name = character.decode("euc_jp")
                self.assertEqual(found[name], [name])
            for character, reading in readings:
                self.assertIn(character.decode("euc_jp"), found[reading.decode("euc_jp")])
        finally:
            shutil.rmtree(folder)
