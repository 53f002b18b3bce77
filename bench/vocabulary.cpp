/*
 * Holds the word lists of the text generators as constant arrays and hands each out as a span,
 * without copying. The arrays live as long as the program, so a span or a string_view taken from
 * one does not go stale. Nothing here changes at run time, and the functions can be called in any
 * order. The position of an entry carries meaning: RankedWords weights a word by its place in the
 * list, so moving, adding or removing an entry changes the text made from the same seed. A list
 * given to RankedWords must have at least one entry.
 */
#include "bench/vocabulary.hpp"

#include <array>

namespace benchload {
namespace {

// Korean, each list most frequent first. Every syllable here has a gaiji; the generator stops
// with a message naming the word if one does not.
constexpr auto Nouns = std::to_array<std::string_view>({
    "것",     "수",     "사람",   "때",     "일",     "말",     "우리",     "생각",   "문제",
    "사회",   "경우",   "집",     "시간",   "나라",   "세계",   "정부",     "학교",   "문화",
    "경제",   "아이",   "사실",   "이야기", "자신",   "지역",   "역사",     "교육",   "정치",
    "기업",   "시대",   "대학",   "결과",   "방법",   "관계",   "모습",     "과정",   "마음",
    "생활",   "회사",   "세상",   "국민",   "친구",   "부분",   "이름",     "정도",   "자리",
    "어머니", "아버지", "가족",   "서울",   "한국",   "사랑",   "얼굴",     "소리",   "눈",
    "물",     "밤",     "길",     "돈",     "책",     "글",     "몸",       "손",     "머리",
    "하늘",   "바다",   "산",     "꽃",     "나무",   "노래",   "음식",     "영화",   "신문",
    "전화",   "선생님", "학생",   "여자",   "남자",   "아침",   "저녁",     "오늘",   "내일",
    "어제",   "지금",   "처음",   "이유",   "목소리", "동안",   "사이",     "안",     "위",
    "밖",     "앞",     "뒤",     "옆",     "속",     "사건",   "연구",     "기술",   "환경",
    "조건",   "노력",   "계획",   "상황",   "현실",   "미래",   "기억",     "감정",   "전쟁",
    "평화",   "자연",   "도시",   "마을",   "거리",   "시장",   "대통령",   "선거",   "주민",
    "언어",   "한글",   "문자",   "편지",   "시",     "소설",   "작가",     "독자",   "종이",
    "날",     "해",     "달",     "봄",     "여름",   "가을",   "겨울",     "바람",   "비",
    "눈물",   "웃음",   "꿈",     "힘",     "빛",     "색",     "모양",     "차",     "버스",
    "기차",   "역",     "병원",   "교회",   "방",     "문",     "창문",     "밥",     "술",
    "값",     "시험",   "숙제",   "수업",   "공부",   "운동",   "여행",     "고향",   "나이",
    "동생",   "형",     "누나",   "언니",   "오빠",   "할머니", "할아버지", "아들",   "딸",
    "남편",   "아내",   "부모",   "손님",   "이웃",   "민족",   "전통",     "예술",   "음악",
    "그림",   "사진",   "종교",   "과학",   "기계",   "방송",   "잡지",     "산업",   "농촌",
    "바닷가", "강",     "들판",   "고개",   "하루",   "점심",   "시골",     "컴퓨터", "프로그램",
    "자료",   "내용",   "질문",   "대답",   "의견",   "회의",   "모임",     "행사",   "건물",
    "공장",   "노동자", "농민",   "청년",   "노인",   "어린이", "주인",     "나그네", "동네",
    "골목",   "창밖",   "하숙집", "기숙사",
});

// What a noun takes after it; the first form follows a syllable with a final consonant.
constexpr auto Particles = std::to_array<Particle>({
    {"의", "의"},
    {"을", "를"},
    {"이", "가"},
    {"은", "는"},
    {"에", "에"},
    {"에서", "에서"},
    {"으로", "로"},
    {"과", "와"},
    {"도", "도"},
    {"만", "만"},
    {"에게", "에게"},
    {"까지", "까지"},
    {"부터", "부터"},
    {"보다", "보다"},
    {"처럼", "처럼"},
    {"이나", "나"},
});

// The forms that end a sentence.
constexpr auto Predicates = std::to_array<std::string_view>({
    "있다",     "했다",     "한다",     "있었다",   "없다",     "된다",     "되었다",   "같다",
    "말했다",   "보았다",   "생각한다", "않았다",   "않는다",   "알았다",   "모른다",   "좋다",
    "많다",     "있습니다", "합니다",   "했습니다", "입니다",   "됩니다",   "없었다",   "갔다",
    "왔다",     "먹었다",   "살았다",   "읽었다",   "썼다",     "만들었다", "보였다",   "느꼈다",
    "들었다",   "시작했다", "나왔다",   "돌아왔다", "싶었다",   "였다",     "아니다",   "중요하다",
    "필요하다", "어렵다",   "쉽다",     "크다",     "작다",     "새롭다",   "기다렸다", "웃었다",
    "울었다",   "물었다",   "대답했다", "떠났다",   "만났다",   "바라본다", "사랑한다", "믿는다",
    "원한다",   "배웠다",   "가르쳤다", "끝났다",   "달라졌다", "모였다",
});

// Verb and adjective forms inside a sentence: before a noun, or joining two clauses.
constexpr auto Connectives = std::to_array<std::string_view>({
    "하는",   "있는", "된",     "한",     "없는",     "같은",   "대한", "위한", "하고",
    "해서",   "하여", "하지만", "때문에", "위해",     "통해",   "따라", "보면", "있고",
    "있어서", "하면", "되는",   "많은",   "좋은",     "새로운", "큰",   "작은", "오래된",
    "있던",   "했던", "하며",   "되어",   "보고",     "알고",   "살던", "가는", "오는",
    "먹고",   "읽은", "쓴",     "만든",   "아름다운", "조용한",
});

// Drawn through RankedWords, whose offset is 2, the first entry weighs 1/3 and the tenth 1/12, so
// "더" comes up four times as often as "곧".
constexpr auto Adverbs = std::to_array<std::string_view>({
    "더",   "가장", "잘",   "다시", "또",     "함께",   "모두", "이미",   "아직", "곧",
    "바로", "특히", "물론", "먼저", "결국",   "정말",   "너무", "늘",     "항상", "조금",
    "많이", "같이", "그냥", "매우", "아주",   "다",     "안",   "못",     "왜",   "어떻게",
    "언제", "이제", "벌써", "오래", "천천히", "갑자기", "서로", "스스로", "자주", "아마",
});

// Forms that stand before a noun as words of their own. "한" is also among the connectives, so a
// text that draws from both lists has it more often than its rank here suggests.
constexpr auto Determiners = std::to_array<std::string_view>({
    "이",
    "그",
    "저",
    "이런",
    "그런",
    "어떤",
    "모든",
    "다른",
    "새",
    "한",
    "두",
    "세",
    "몇",
    "여러",
    "온",
    "각",
});

// Words that open a sentence.
constexpr auto Openers = std::to_array<std::string_view>({
    "그리고",
    "그러나",
    "그런데",
    "그래서",
    "하지만",
    "또한",
    "따라서",
    "즉",
    "결국",
    "물론",
});

// Counters after a number.
constexpr auto Counters = std::to_array<std::string_view>({
    "년",
    "월",
    "일",
    "명",
    "개",
    "번",
    "살",
    "가지",
    "원",
    "시",
});

// ASCII words as they turn up in Korean text of the time.
constexpr auto Loanwords = std::to_array<std::string_view>({
    "TV",
    "PC",
    "KBS",
    "MBC",
    "CD",
    "OK",
    "Seoul",
    "Korea",
    "IMF",
    "e-mail",
    "MS-DOS",
    "IBM",
    "NEC",
    "BASIC",
    "FAX",
    "UN",
});

// English, the most frequent words first.
constexpr auto EnglishWords = std::to_array<std::string_view>({
    "the",       "of",         "and",      "to",       "a",         "in",        "is",
    "that",      "it",         "was",      "for",      "on",        "are",       "as",
    "with",      "his",        "they",     "I",        "at",        "be",        "this",
    "have",      "from",       "or",       "one",      "had",       "by",        "word",
    "but",       "not",        "what",     "all",      "were",      "we",        "when",
    "your",      "can",        "said",     "there",    "use",       "an",        "each",
    "which",     "she",        "do",       "how",      "their",     "if",        "will",
    "up",        "other",      "about",    "out",      "many",      "then",      "them",
    "these",     "so",         "some",     "her",      "would",     "make",      "like",
    "him",       "into",       "time",     "has",      "look",      "two",       "more",
    "write",     "go",         "see",      "number",   "no",        "way",       "could",
    "people",    "my",         "than",     "first",    "water",     "been",      "call",
    "who",       "its",        "now",      "find",     "long",      "down",      "day",
    "did",       "get",        "come",     "made",     "may",       "part",      "over",
    "new",       "sound",      "take",     "only",     "little",    "work",      "know",
    "place",     "year",       "live",     "me",       "back",      "give",      "most",
    "very",      "after",      "thing",    "our",      "just",      "name",      "good",
    "sentence",  "man",        "think",    "say",      "great",     "where",     "help",
    "through",   "much",       "before",   "line",     "right",     "too",       "mean",
    "old",       "any",        "same",     "tell",     "boy",       "follow",    "came",
    "want",      "show",       "also",     "around",   "form",      "three",     "small",
    "set",       "put",        "end",      "does",     "another",   "well",      "large",
    "must",      "big",        "even",     "such",     "because",   "turn",      "here",
    "why",       "ask",        "went",     "men",      "read",      "need",      "land",
    "different", "home",       "us",       "move",     "try",       "kind",      "hand",
    "picture",   "again",      "change",   "off",      "play",      "spell",     "air",
    "away",      "animal",     "house",    "point",    "page",      "letter",    "mother",
    "answer",    "found",      "study",    "still",    "learn",     "should",    "world",
    "high",      "every",      "near",     "add",      "food",      "between",   "own",
    "below",     "country",    "plant",    "last",     "school",    "father",    "keep",
    "tree",      "never",      "start",    "city",     "earth",     "eye",       "light",
    "thought",   "head",       "under",    "story",    "saw",       "left",      "don't",
    "few",       "while",      "along",    "might",    "close",     "something", "seem",
    "next",      "hard",       "open",     "example",  "begin",     "life",      "always",
    "those",     "both",       "paper",    "together", "got",       "group",     "often",
    "run",       "important",  "until",    "children", "side",      "feet",      "car",
    "mile",      "night",      "walk",     "white",    "sea",       "began",     "grow",
    "took",      "river",      "four",     "carry",    "state",     "once",      "book",
    "hear",      "stop",       "without",  "second",   "later",     "miss",      "idea",
    "enough",    "eat",        "face",     "watch",    "far",       "it's",      "really",
    "almost",    "let",        "above",    "girl",     "sometimes", "mountain",  "cut",
    "young",     "talk",       "soon",     "list",     "song",      "being",     "leave",
    "family",    "well-known", "computer", "program",  "file",      "disk",
});

// Kana endings and particles of Japanese text, most frequent first.
constexpr auto KanaWords = std::to_array<std::string_view>({
    "の",     "に",     "は",     "を",   "が",   "と",   "で",   "た",     "して",     "する",
    "です",   "ます",   "した",   "から", "も",   "まで", "ない", "という", "について", "である",
    "られる", "される", "ような", "こと", "もの", "ため", "より", "ました", "ません",   "でした",
    "など",   "なる",   "いる",   "ある", "この", "その", "また", "しかし", "そして",   "ところ",
});

// Katakana with the long vowel mark, which tosjis takes from row 1 and not from row 5 with the
// rest. "データ" becomes 0x8366 for "デ" (row 5, column 39), 0x815B for the mark (row 1, column 28)
// and then the code of "タ".
constexpr auto KatakanaWords = std::to_array<std::string_view>({
    "コンピュータ", "データ", "システム", "プログラム", "ファイル", "ディスク", "キー",
    "テキスト",     "ソフト", "ハングル", "フォント",   "モード",   "メモリ",   "ドライブ",
    "プリンタ",     "ゲーム", "ニュース", "テレビ",     "ラジオ",   "ソウル",
});

}  // namespace

// The index of a noun can serve as a key: KoreanProse keeps the final consonants of the nouns in a
// vector beside the words, which works only while both follow the same order. "것" at index 0 ends
// in a consonant, "때" at index 3 in a vowel.
std::span<const std::string_view> koreannouns() {
    return Nouns;
}
// Each entry keeps the two forms of one particle together, and the caller chooses by the noun's
// last syllable: "책" takes "을" and "나라" takes "를". The pair alone does not settle "으로" and "로",
// because "서울" ends in a consonant, the liquid, and still gives "서울로".
std::span<const Particle> koreanparticles() {
    return Particles;
}
// The entries end in "다" and carry no punctuation, so the stop has to be added by whoever builds
// the sentence.
std::span<const std::string_view> koreanpredicates() {
    return Predicates;
}
// Forms that go before a noun, such as "하는", and forms that join clauses, such as "해서", share this
// list with nothing to tell them apart, so a caller cannot ask for one sort only.
std::span<const std::string_view> koreanconnectives() {
    return Connectives;
}
// "결국" and "물론" are in this list and among the openers too, so they can turn up at the start of a
// sentence and inside it.
std::span<const std::string_view> koreanadverbs() {
    return Adverbs;
}
// The words come without a space after them; the caller has to put one before the noun.
std::span<const std::string_view> koreandeterminers() {
    return Determiners;
}
// "하지만" is also a connective. The lists are independent, so taking a word out of this one does not
// keep it out of the text.
std::span<const std::string_view> koreanopeners() {
    return Openers;
}
// Only the counter itself is given, and the digits come from the caller. "일" and "시" are nouns as
// well, and there they are ranked separately.
std::span<const std::string_view> koreancounters() {
    return Counters;
}
// These are plain ASCII, one byte a character, so they need no gaiji. MixedText has its own list
// with some of the same words, and a change here does not reach it.
std::span<const std::string_view> loanwords() {
    return Loanwords;
}
// Lower case except for "I", so a capital at the start of a sentence is up to the caller. Some
// entries hold an apostrophe or a hyphen, such as "don't" and "well-known", so a word is not
// always letters alone. With an offset of 2, "the" weighs 1/3 and "of" 1/4, four draws to three.
std::span<const std::string_view> englishwords() {
    return EnglishWords;
}
// Hiragana only, which tosjis finds in row 4: "の" is U+306E, column 46, and becomes 0x82CC.
std::span<const std::string_view> kanawords() {
    return KanaWords;
}
// An entry added here has to stay within kana and the long vowel mark if it is to pass through
// tosjis, which ends the program on any other character, a space or an ASCII letter included.
std::span<const std::string_view> katakanawords() {
    return KatakanaWords;
}

}  // namespace benchload
