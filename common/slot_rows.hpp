// The rows of the KOVA-4 slot table as source, and the slot table and the look-up of each
// layout's codes made from them, for the tables that are made from it at compile time (the slot
// table itself, veldra's run pieces, oskant's inverse tables). A file that includes this header
// makes the table again when it is compiled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/bytes.hpp"
#include "common/hangul.hpp"
#include "common/kova.hpp"

namespace kova {

// Each row is 32 consecutive DOS/V codes of one lead byte, one character per slot in code
// order: a Hangul syllable, a Hangul letter, or "-" for an empty slot. Positions for the trail
// bytes 0x7F and 0xFD to 0xFF are always empty. The first five slots hold syllables that the
// rest of the set lacks and that modern Korean uses often.
inline constexpr std::array<std::string_view, 60> SlotRows{
    "백송작제햇ㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎㅏㅐㅑㅒㅓ",  // F040-F05F
    "ㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣㅃ가각간갇갈갉감갑값갓갔강갖갗-",   // F060-F07F
    "같갚갛개객갠갤갬갭갯갰갱갸갹갼걀거걱건걷걸검겁것겅겆겉겊겋게겍겐",  // F080-F09F
    "겔겜겝겟겠겡겨격겪견결겸겹겻겼경곁계고곡곤곧골곪곬곯곰곱곳공곶곺",  // F0A0-F0BF
    "과곽관괄괌괏광괘괙괜괭괴괵괸괼굄굉교구국군굳굴굵굶굼굽굿궁궂궃궆",  // F0C0-F0DF
    "궈궉권궐궝궤귀귁귄귈귑규균귤그극근글긁금급긋긍긔기긱긴긷길---",     // F0E0-F0FF
    "김깁깃깅깊디까깍깎깐깔깜깝깟깡깥깨깩깬깰깸깼꺼꺽껀껄껌껍껏껑께껜",  // F140-F15F
    "껭껴꼬꼭꼰꼴꼼꼽꼿꽁꽂꽃꽈꽉꽝꽤꾀꾕꾜꾸꾹꾼꾿꿀꿇꿈꿉꿋꿍꿎꿔-",   // F160-F17F
    "꿩꿰뀌뀐뀔뀜뀝끄끈끊끌끓끔끗끙끝끠끼끽낀낄낌낍낑나낙낚난낟날낡남",  // F180-F19F
    "납낫났낭낮낯낱낳내낵낸낼냄냅냇냈냉냐냔냠냥너넉넋넌널넑넓넘넙넛넜",  // F1A0-F1BF
    "넝넣네넥넨넷녀녁년념녔녕녘노녹논놀놈놉놋농높놓놨뇌뇨누눅눈눋눌눕",  // F1C0-F1DF
    "눗눙눞눠뉘뉜뉠뉴늄느늑는늘늙늠늡늣능늦늪늬니닉닌닐님닙닛닝---",     // F1E0-F1FF
    "다닥닦단닫달닭닮닯닳담답닷닸당닺닻닿대댁댄댈댐댑댔댕댜더덕덖던덛",  // F240-F25F
    "덜덟덤덥덧덨덩덫덮데덱덴델뎀뎁뎄뎅뎌도독돈돋돌돍돐돔돕돗동돛돠-",   // F260-F27F
    "돼ㅉ되된될됨됩됫됬됴두둑둔둘둠둡둣둥둬뒀뒈뒤뒨뒬뒷뒹듀꼈드득든듣",  // F280-F29F
    "들듦듬듭듯등듸듼딍딕딘딛딜딤딥딧딩딪ㄸ따딱딲딴딸땀땃땄땅땋때땐땔",  // F2A0-F2BF
    "땜땡떠떡떤떨떫떳떴떵떻떼뗄뗌뗑또똑똔똘똣똥뙤뚜뚝뚠뚤뚫뚱뚸뛔뛰뛴",  // F2C0-F2DF
    "뛸뜀뜁뜅뜨뜩뜬뜯뜰뜸뜹뜻뜽띄띌띔띠띤띨띰띱띵라락란랄람랍랏---",     // F2E0-F2FF
    "랐랑랗래랙랜랠램랩랫랬랭랴략량러럭런럴럼럽럿렀렁렆렇레렉렌렐렘렙",  // F340-F35F
    "렝려력련렬렴렵렷렸령례로록론롤롬롭롯롱롶롸뢔뢰뢴료ㄳ루룩룬룰룸-",   // F360-F37F
    "룹룽뤄뤼류륙륜률륨륭르륵른를름릅릇릉릊릎리릭린릴림립릿링마막만많",  // F380-F39F
    "맏말맑맘맙맛맜망맞맟맡매맥맨맬맴맵맷맸맹맺맻먀먁머먹먼멀멁멈멉멋",  // F3A0-F3BF
    "멌멍멎멓메멕멘멜멤멥멧멨멩며멱면멸몀몃몄명몇모목몫몬몰몸몹못몽뫼",  // F3C0-F3DF
    "묘무묵묶문묻물묽뭄뭅뭇뭉뭍뭐뭔뭘뭡뭣뮈뮤므믁믄믈믐미믹민믿---",     // F3E0-F3FF
    "밀밈밉밋밍및밑바박밖반받발밝밞밟밤밥밧밨방밭배ㄲ밴밸뱀뱁뱄뱅뱉뱌",  // F440-F45F
    "버벅번벋벌범법벗벙벚베벡벤벨벰벱벳벵벹벼벽변별볍볏볐병볓볕보복-",   // F460-F47F
    "볶본볼봄봅봇봉봐봔봤뵈뵌뵐뵘뵙뵜뵤부북분붇불붉붐붑붓붕붙붜붤뷔뷘",  // F480-F49F
    "뷰브븍븐블븜븟븡비빅빈빌빔빕빗빙빚빛빝빠빡빤빨빳빵빼빽뺀뺄뺌뺍뺐",  // F4A0-F4BF
    "뺑뺨뻐뻑뻔뻗뻘뻤뻥뻬뻭뻰뻴뼁뼈뽀뽁뽈뽐뽑뽕뾰뿌뿍뿐뿔뿜뿝뿡쁘쁙쁜",  // F4C0-F4DF
    "쁠쁨쁩삐삑삣사삭삮삯산살삵삶삼삽삿샀상샅새색샌샐샘샙샜생샤---",     // F4E0-F4FF
    "샨샬샹서석섞선섣설섧섬섭섯섰성섶세섹센셀셈셉셋셌셍셔셧셨셩셰소속",  // F540-F55F
    "손솔솜솝솟ㄱ솥솦솨솰쇄쇠쇤쇨쇰쇱쇼쇽숀숑수숙순숟술숨숩숫숭숯숱-",   // F560-F57F
    "숲숴쉐쉬쉰쉴쉼쉽쉿슁슈슌슘슛스슥슨슬슭슲슴습슷승싀시식신싣실싫심",  // F580-F59F
    "십싯싱싳싶싸싹싻싼쌀쌈쌉쌋쌌쌍쌓쌔쌩써썩썪썬썰썸썹썼썽쎄쎈쎠쏘쏙",  // F5A0-F5BF
    "쏜쏟쏠쏨쏩쏭쏴쏵쐇쐈쐐쐬쑤쑥쑨쑬쑴쑹쒸쓰쓱쓴쓸씀씁씃씌씨씩씬씰씸",  // F5C0-F5DF
    "씹씻씽아악안앉않알앓암압앗았앙앝앞앟애액앤앨앰앱앳앴앵야약---",     // F5E0-F5FF
    "얀얄얇얌얍얏양얕얗얘어억언얹얻얼얽엄업없엇었엉엊엌엎엏에엑엔엘엠",  // F640-F65F
    "엡엣엥엩여역엮연열엷염엽엾엿였영옅옆옇예옛오옥온올옭옮옳옴옵옷-",   // F660-F67F
    "옹옻와왁완왈왓왔왕왜왠왱외왼욀욋요욕욘용우욱운울움웁웃웅워웍원월",  // F680-F69F
    "웜웠웨웬웰웽위윈윌윗윙유육윤융윷으윽은을읊음읍응의이익인읻일읽잃",  // F6A0-F6BF
    "임입잇있잉잊잎자ㄵ잔잖잘잠잡잣잤장잦잫재잭잰잴잼잽쟀쟁쟈쟉쟌쟐쟘",  // F6C0-F6DF
    "쟝저적전절젊점접젓젔정젖ㄴ젠젯젱져젼졈졌조족존졸좀좁좃종좆---",     // F6E0-F6FF
    "좇좋좌좍좔죄죙죠죤주죽준줄줌줍줏중줒줘줠줬줴쥐쥔쥘쥠쥡쥣쥬쥴즈즉",  // F740-F75F
    "즌즐즘즙즛증지직진짆질짊짐집짓징짖짙짚짛짜짝짠짢짤짧짬짭짯짰짱-",   // F760-F77F
    "째쨌쨍쩌쩍쩐쩔쩗쩠쩡쩸쩽쪘쪼쪽쫀쫄쫌쫍쫓쫘쫙쫠쬐쭈쭉쭌쭐쭘쭙쭝쮜",  // F780-F79F
    "쮸쯔쯕쯘쯤쯩찌찍찐찔찜찝찟찡찢차착찬찮찰참찹찼창찾채책챈챌챔챕챗",  // F7A0-F7BF
    "챘챙챠처척천철첨첩첫첬청체첵첸첼쳄쳅쳇쳈쳉쳐쳣쳤초촉촌촐촘촙촛총",  // F7C0-F7DF
    "촤촬쵀최추축춘출춤춥춧충춰췄췌취췸췹츄츠측츤츨츰츱츳층츼치---",     // F7E0-F7FF
    "칙친칠칡침칩칫칭카칵칸칼캄캅캇캈캉캐캑캣캤캥캬캼커컥컨컫컬컴컵컷",  // F840-F85F
    "컸컹컽컾케켄켓켕켜켠켤켬켯켰코콕콘콜콤콩쾅쾌쾡쾨쿠쿨쿵쿼퀘퀴큐-",   // F860-F87F
    "크큭큰클큼큽킁키킥킨킬킴킵킷킹타탁탄탈탐탑탓탔탕태택탠탱터턱턴털",  // F880-F89F
    "텀텅테텍텐텔템텡토톡톤톨톰톱톳통톺퇘퇴투툭툰툴툼툽퉁퉈퉜튀튄튈튐",  // F8A0-F8BF
    "튕트특튼튿틀틈틉틔틘틤틩티틱틴틸팀팁팃팅파팍팎판팔팠팡패팩팬팰팼",  // F8C0-F8DF
    "팽퍼퍽펀펄펌펍펏펐펑페펙펜펠펨펭펴펵편펼폄폅폈평포폭폰폴폼---",     // F8E0-F8FF
    "폿퐁푀표푸푹푼푿풀품풉풋풍풔퓨프픈플픔픕픗피픽핀필핌핍핏핑하학한",  // F940-F95F
    "할핡핥함합핫항해핵핸핼햄했행햐향허헉헌헐험헙헛헝헤헥헨헬헴헵헷-",   // F960-F97F
    "헹혀혁현혈혐협혔형혜호혹혼홀홈홉홋홍홑화확환활홧황홰홱회획횐횟횡",  // F980-F99F
    "효후훅훈훌훑훔훕훗훙훝훠훼휘휠휨휩휴흉흐흑흔흗흘흙흠흡흣흥흩희흰",  // F9A0-F9BF
    "힁히힉힌힐힘힙힛힝룻-----냘율뱃폐샛션뼛훤햅됐꽥------",             // F9C0-F9DF
    "-----------------쭁셜빴깠탉윁팝먄봍쫏켈쌕---",                      // F9E0-F9FF
};

// Letters are spelled apart from the syllable rule: the null consonant is the digit zero, the
// liquid and its clusters begin with r, and double consonants are doubled letters.
inline constexpr std::array<LetterForm, 51> LetterFormRows{{
    {U'ㄱ', "k", 0xF565},   {U'ㄲ', "kk", 0xF457},  {U'ㄳ', "ks", 0xF379},  {U'ㄴ', "n", 0xF6EC},
    {U'ㄵ', "nj", 0xF6C8},  {U'ㄶ', "nh", 0xF045},  {U'ㄷ', "t", 0xF046},   {U'ㄸ', "tt", 0xF2B2},
    {U'ㄹ', "r", 0xF047},   {U'ㄺ', "rk", 0xF048},  {U'ㄻ', "rm", 0xF049},  {U'ㄼ', "rp", 0xF04A},
    {U'ㄽ', "rs", 0xF04B},  {U'ㄾ', "rth", 0xF04C}, {U'ㄿ', "rph", 0xF04D}, {U'ㅀ', "rh", 0xF04E},
    {U'ㅁ', "m", 0xF04F},   {U'ㅂ', "p", 0xF050},   {U'ㅃ', "pp", 0xF070},  {U'ㅄ', "ps", 0xF051},
    {U'ㅅ', "s", 0xF052},   {U'ㅆ', "ss", 0xF053},  {U'ㅇ', "0", 0xF054},   {U'ㅈ', "j", 0xF055},
    {U'ㅉ', "jj", 0xF281},  {U'ㅊ', "ch", 0xF056},  {U'ㅋ', "kh", 0xF057},  {U'ㅌ', "th", 0xF058},
    {U'ㅍ', "ph", 0xF059},  {U'ㅎ', "h", 0xF05A},   {U'ㅏ', "a", 0xF05B},   {U'ㅐ', "ae", 0xF05C},
    {U'ㅑ', "ya", 0xF05D},  {U'ㅒ', "yae", 0xF05E}, {U'ㅓ', "eo", 0xF05F},  {U'ㅔ', "e", 0xF060},
    {U'ㅕ', "yeo", 0xF061}, {U'ㅖ', "ye", 0xF062},  {U'ㅗ', "o", 0xF063},   {U'ㅘ', "wa", 0xF064},
    {U'ㅙ', "wae", 0xF065}, {U'ㅚ', "oe", 0xF066},  {U'ㅛ', "yo", 0xF067},  {U'ㅜ', "u", 0xF068},
    {U'ㅝ', "wo", 0xF069},  {U'ㅞ', "we", 0xF06A},  {U'ㅟ', "wi", 0xF06B},  {U'ㅠ', "yu", 0xF06C},
    {U'ㅡ', "eu", 0xF06D},  {U'ㅢ', "eui", 0xF06E}, {U'ㅣ', "i", 0xF06F},
}};
constexpr std::string_view letterroman(char32_t c) {
    for (const LetterForm& l : LetterFormRows) {
        if (l.hangul == c) return l.roman;
    }
    return {};
}

// The slot table as the rows give it, for tables that are made from it at compile time.
constexpr std::array<SlotEntry, slotcount> buildslots() {
    std::array<SlotEntry, slotcount> table{};
    std::size_t slot = 0;
    for (std::string_view row : SlotRows) {
        std::size_t pos = 0;
        while (pos < row.size()) {
            const char32_t c = decodeutf8(row, pos);
            SlotEntry& e = table[slot++];
            if (issyllable(c)) {
                e.roman = syllableroman(c);
                e.hangul = c;
            } else if (isletterjamo(c)) {
                e.roman.append(letterroman(c));
                e.jamo = 1;
                e.hangul = c;
            } else {
                e.roman.append("-");
            }
        }
    }
    return table;
}

// The slot that a code of a layout reads as, or -1: the layouts' arithmetic, done once. A pair
// whose second byte is no trail byte is no character at all, and so no gaiji.
constexpr int slotof(const std::array<SlotEntry, slotcount>& slots, unsigned lead, unsigned trail,
                     bool dosv) {
    if (!istrail(trail)) return -1;
    GaijiCode code = static_cast<GaijiCode>((lead << 8) | trail);
    if (!dosv) code = todosv(code);
    if ((code & 0xFF) < 0x40) return -1;
    const std::int16_t index = slotindex(code);
    if (index < 0 || index >= slotcount) return -1;
    return slots[static_cast<std::size_t>(index)].roman.bytes[0] == '-' ? -1 : index;
}

// The look-up of a layout's codes in the slot table given, as SlotLookup holds it.
constexpr SlotLookup buildslotlookup(const std::array<SlotEntry, slotcount>& slots, bool dosv) {
    constexpr unsigned pc98first = 0xEB, pc98last = 0xF5, dosvfirst = 0xF0, dosvlast = 0xF9;
    static_assert(pc98last - pc98first + 2 <= SlotLookup::rowcount &&
                  dosvlast - dosvfirst + 2 <= SlotLookup::rowcount);
    const unsigned first = dosv ? dosvfirst : pc98first;
    const unsigned last = dosv ? dosvlast : pc98last;
    SlotLookup l{};
    for (std::size_t trail = 0; trail < 256; ++trail)
        l.slots[trail] = -1;
    for (unsigned lead = first; lead <= last; ++lead) {
        const unsigned row = lead - first + 1;
        l.rowoflead[lead] = static_cast<std::uint16_t>(row * 256);
        for (unsigned trail = 0; trail < 256; ++trail) {
            l.slots[row * 256 + trail] =
                static_cast<std::int16_t>(slotof(slots, lead, trail, dosv));
        }
    }
    return l;
}

}  // namespace kova
