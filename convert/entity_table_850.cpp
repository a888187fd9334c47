// The entity tables of code page 850.
//
// A code from 160 to 255 gives the byte at which code page 850 holds that ISO 8859-1 character,
// except five rows: the no-break space, soft hyphen and cedilla are shown as a space or a
// hyphen-minus, and the section and pilcrow signs as the control positions that the display
// draws as those signs. 149, the bullet of the Windows character set, is shown as the black
// square.

#include "convert/entity_tables.h"

// Names in lookup order; a search stops at the first equal key, so the second "&reg" and the
// second "&middot" are never reached. A character name's comment gives its code point; its byte
// is that of the code's numeric row unless the comment says otherwise.
constexpr EntityRow namedEntityTable850[126 + 1] = {
    {"&tab", 9},       // tab
    {"&TAB", 9},       // tab
    {"&amp", 38},      // 38 &
    {"&AMP", 38},      // &
    {"&apos", 39},     // '
    {"&lt", 60},       // 60 <
    {"&LT", 60},       // <
    {"&gt", 62},       // 62 >
    {"&GT", 62},       // >
    {"&copy", 184},    // 169 copyright sign
    {"&emsp", 32},     // U+2003 em space, shown as a space
    {"&ensp", 32},     // U+2002 en space, shown as a space
    {"&nbsp", 32},     // 160 no-break space, shown as a space
    {"&quot", 34},     // 34 "
    {"&QUOT", 34},     // "
    {"&ouml", 148},    // 246 small o diaeresis
    {"&Ouml", 153},    // 214 capital O diaeresis
    {"&uuml", 129},    // 252 small u diaeresis
    {"&Uuml", 154},    // 220 capital U diaeresis
    {"&auml", 132},    // 228 small a diaeresis
    {"&Auml", 142},    // 196 capital A diaeresis
    {"&agrave", 133},  // 224 small a grave
    {"&Agrave", 183},  // 192 capital A grave
    {"&aacute", 160},  // 225 small a acute
    {"&Aacute", 181},  // 193 capital A acute
    {"&AElig", 146},   // 198 capital ae
    {"&aelig", 145},   // 230 small ae
    {"&Acirc", 182},   // 194 capital A circumflex
    {"&acirc", 131},   // 226 small a circumflex
    {"&Aring", 143},   // 197 capital A ring above
    {"&aring", 134},   // 229 small a ring above
    {"&Atilde", 199},  // 195 capital A tilde
    {"&atilde", 198},  // 227 small a tilde
    {"&Ecirc", 210},   // 202 capital E circumflex
    {"&ecirc", 136},   // 234 small e circumflex
    {"&eacute", 130},  // 233 small e acute
    {"&Eacute", 144},  // 201 capital E acute
    {"&Egrave", 212},  // 200 capital E grave
    {"&egrave", 138},  // 232 small e grave
    {"&euml", 137},    // 235 small e diaeresis
    {"&Euml", 211},    // 203 capital E diaeresis
    {"&Iacute", 214},  // 205 capital I acute
    {"&iacute", 161},  // 237 small i acute
    {"&Icirc", 215},   // 206 capital I circumflex
    {"&icirc", 140},   // 238 small i circumflex
    {"&Igrave", 222},  // 204 capital I grave
    {"&igrave", 141},  // 236 small i grave
    {"&Iuml", 216},    // 207 capital I diaeresis
    {"&iuml", 139},    // 239 small i diaeresis
    {"&middot", 250},  // 183 middle dot
    {"&Ntilde", 165},  // 209 capital N tilde
    {"&ntilde", 164},  // 241 small n tilde
    {"&Oacute", 224},  // 211 capital O acute
    {"&oacute", 162},  // 243 small o acute
    {"&Ocirc", 226},   // 212 capital O circumflex
    {"&ocirc", 147},   // 244 small o circumflex
    {"&Ograve", 227},  // 210 capital O grave
    {"&ograve", 149},  // 242 small o grave
    {"&Oslash", 157},  // 216 capital O stroke
    {"&oslash", 155},  // 248 small o stroke
    {"&Otilde", 229},  // 213 capital O tilde
    {"&otilde", 228},  // 245 small o tilde
    {"&reg", 169},     // 174 registered sign
    {"&szlig", 225},   // 223 small sharp s
    {"&THORN", 232},   // 222 capital thorn
    {"&thorn", 231},   // 254 small thorn
    {"&Uacute", 233},  // 218 capital U acute
    {"&uacute", 163},  // 250 small u acute
    {"&Ucirc", 234},   // 219 capital U circumflex
    {"&ucirc", 150},   // 251 small u circumflex
    {"&Ugrave", 235},  // 217 capital U grave
    {"&ugrave", 151},  // 249 small u grave
    {"&Yacute", 237},  // 221 capital Y acute
    {"&yacute", 236},  // 253 small y acute
    {"&Yuml", 89},     // U+0178 capital Y diaeresis, shown as Y
    {"&yuml", 152},    // 255 small y diaeresis
    {"&shy", 254},     // 173 soft hyphen, shown as the black square; its numeric row gives 45
    {"&iquest", 168},  // 191 inverted question mark
    {"&plusmn", 241},  // 177 plus-minus sign
    {"&cent", 189},    // 162 cent sign
    {"&pound", 156},   // 163 pound sign
    {"&yen", 190},     // 165 yen sign
    {"&brvbar", 124},  // 166 broken bar, shown as a vertical line; its numeric row gives 221
    {"&verbar", 124},  // |
    {"&Ccedil", 128},  // 199 capital C cedilla
    {"&ccedil", 135},  // 231 small c cedilla
    {"&dollar", 36},   // $
    {"&deg", 248},     // 176 degree sign
    {"&ETH", 209},     // 208 capital eth
    {"&eth", 208},     // 240 small eth
    {"&half", 171},    // one half
    {"&frac12", 171},  // 189 vulgar fraction one half
    {"&frac14", 172},  // 188 vulgar fraction one quarter
    {"&iexcl", 173},   // 161 inverted exclamation mark
    {"&colon", 58},    // :
    {"&comma", 44},    // ,
    {"&commat", 64},   // @
    {"&equals", 61},   // =
    {"&excl", 33},     // !
    {"&frac34", 243},  // 190 vulgar fraction three quarters
    {"&hyphen", 45},   // -
    {"&laquo", 174},   // 171 left-pointing double angle quotation mark
    {"&lpar", 40},     // (
    {"&lsqb", 91},     // [
    {"&mdash", 196},   // U+2014 em dash, shown as a horizontal box-drawing line
    {"&micro", 230},   // 181 micro sign
    {"&middot", 250},  // 183 middle dot; a repeat, never reached
    {"&ndash", 45},    // U+2013 en dash, shown as a hyphen-minus
    {"&not", 170},     // 172 not sign
    {"&para", 20},     // 182 pilcrow sign, shown as control 20, which the display draws as the sign
    {"&percnt", 37},   // %
    {"&period", 46},   // .
    {"&plus", 43},     // +
    {"&quest", 63},    // ?
    {"&raquo", 175},   // 187 right-pointing double angle quotation mark
    {"&reg", 169},     // 174 registered sign; a repeat, never reached
    {"&rpar", 41},     // )
    {"&rsqb", 93},     // ]
    {"&sect", 21},     // 167 section sign, shown as control 21, which the display draws as the sign
    {"&semi", 59},     // ;
    {"&sup1", 251},    // 185 superscript one
    {"&sup2", 253},    // 178 superscript two
    {"&sup3", 252},    // 179 superscript three
    {"&tilde", 126},   // U+02DC small tilde, shown as ~
    {"&trade", 32},    // U+2122 trade mark sign, shown as a space
    {"&ast", 42},      // *
    {" ", 0},          // end row
};
static_assert(namedEntityTable850[126].value == 0 && namedEntityTable850[125].value != 0);

// Codes 9, 10, 32-126, 149 and 160-255 in ascending order; the comment names the
// ISO 8859-1 character of the code.
constexpr EntityRow decimalEntityTable850[194 + 1] = {
    {"&#9", 9},      // tab
    {"&#10", 10},    // line feed
    {"&#32", 32},    // space
    {"&#33", 33},    // !
    {"&#34", 34},    // "
    {"&#35", 35},    // #
    {"&#36", 36},    // $
    {"&#37", 37},    // %
    {"&#38", 38},    // &
    {"&#39", 39},    // '
    {"&#40", 40},    // (
    {"&#41", 41},    // )
    {"&#42", 42},    // *
    {"&#43", 43},    // +
    {"&#44", 44},    // ,
    {"&#45", 45},    // -
    {"&#46", 46},    // .
    {"&#47", 47},    // /
    {"&#48", 48},    // 0
    {"&#49", 49},    // 1
    {"&#50", 50},    // 2
    {"&#51", 51},    // 3
    {"&#52", 52},    // 4
    {"&#53", 53},    // 5
    {"&#54", 54},    // 6
    {"&#55", 55},    // 7
    {"&#56", 56},    // 8
    {"&#57", 57},    // 9
    {"&#58", 58},    // :
    {"&#59", 59},    // ;
    {"&#60", 60},    // <
    {"&#61", 61},    // =
    {"&#62", 62},    // >
    {"&#63", 63},    // ?
    {"&#64", 64},    // @
    {"&#65", 65},    // A
    {"&#66", 66},    // B
    {"&#67", 67},    // C
    {"&#68", 68},    // D
    {"&#69", 69},    // E
    {"&#70", 70},    // F
    {"&#71", 71},    // G
    {"&#72", 72},    // H
    {"&#73", 73},    // I
    {"&#74", 74},    // J
    {"&#75", 75},    // K
    {"&#76", 76},    // L
    {"&#77", 77},    // M
    {"&#78", 78},    // N
    {"&#79", 79},    // O
    {"&#80", 80},    // P
    {"&#81", 81},    // Q
    {"&#82", 82},    // R
    {"&#83", 83},    // S
    {"&#84", 84},    // T
    {"&#85", 85},    // U
    {"&#86", 86},    // V
    {"&#87", 87},    // W
    {"&#88", 88},    // X
    {"&#89", 89},    // Y
    {"&#90", 90},    // Z
    {"&#91", 91},    // [
    {"&#92", 92},    // backslash
    {"&#93", 93},    // ]
    {"&#94", 94},    // ^
    {"&#95", 95},    // _
    {"&#96", 96},    // `
    {"&#97", 97},    // a
    {"&#98", 98},    // b
    {"&#99", 99},    // c
    {"&#100", 100},  // d
    {"&#101", 101},  // e
    {"&#102", 102},  // f
    {"&#103", 103},  // g
    {"&#104", 104},  // h
    {"&#105", 105},  // i
    {"&#106", 106},  // j
    {"&#107", 107},  // k
    {"&#108", 108},  // l
    {"&#109", 109},  // m
    {"&#110", 110},  // n
    {"&#111", 111},  // o
    {"&#112", 112},  // p
    {"&#113", 113},  // q
    {"&#114", 114},  // r
    {"&#115", 115},  // s
    {"&#116", 116},  // t
    {"&#117", 117},  // u
    {"&#118", 118},  // v
    {"&#119", 119},  // w
    {"&#120", 120},  // x
    {"&#121", 121},  // y
    {"&#122", 122},  // z
    {"&#123", 123},  // {
    {"&#124", 124},  // |
    {"&#125", 125},  // }
    {"&#126", 126},  // ~
    {"&#149", 254},  // Windows bullet, shown as the black square
    {"&#160", 32},   // no-break space, shown as a space
    {"&#161", 173},  // inverted exclamation mark
    {"&#162", 189},  // cent sign
    {"&#163", 156},  // pound sign
    {"&#164", 207},  // currency sign
    {"&#165", 190},  // yen sign
    {"&#166", 221},  // broken bar
    {"&#167", 21},   // section sign, shown as control 21, which the display draws as the sign
    {"&#168", 249},  // diaeresis
    {"&#169", 184},  // copyright sign
    {"&#170", 166},  // feminine ordinal indicator
    {"&#171", 174},  // left-pointing double angle quotation mark
    {"&#172", 170},  // not sign
    {"&#173", 45},   // soft hyphen, shown as a hyphen-minus
    {"&#174", 169},  // registered sign
    {"&#175", 238},  // macron
    {"&#176", 248},  // degree sign
    {"&#177", 241},  // plus-minus sign
    {"&#178", 253},  // superscript two
    {"&#179", 252},  // superscript three
    {"&#180", 239},  // acute accent
    {"&#181", 230},  // micro sign
    {"&#182", 20},   // pilcrow sign, shown as control 20, which the display draws as the sign
    {"&#183", 250},  // middle dot
    {"&#184", 32},   // cedilla, shown as a space
    {"&#185", 251},  // superscript one
    {"&#186", 167},  // masculine ordinal indicator
    {"&#187", 175},  // right-pointing double angle quotation mark
    {"&#188", 172},  // vulgar fraction one quarter
    {"&#189", 171},  // vulgar fraction one half
    {"&#190", 243},  // vulgar fraction three quarters
    {"&#191", 168},  // inverted question mark
    {"&#192", 183},  // capital A grave
    {"&#193", 181},  // capital A acute
    {"&#194", 182},  // capital A circumflex
    {"&#195", 199},  // capital A tilde
    {"&#196", 142},  // capital A diaeresis
    {"&#197", 143},  // capital A ring above
    {"&#198", 146},  // capital ae
    {"&#199", 128},  // capital C cedilla
    {"&#200", 212},  // capital E grave
    {"&#201", 144},  // capital E acute
    {"&#202", 210},  // capital E circumflex
    {"&#203", 211},  // capital E diaeresis
    {"&#204", 222},  // capital I grave
    {"&#205", 214},  // capital I acute
    {"&#206", 215},  // capital I circumflex
    {"&#207", 216},  // capital I diaeresis
    {"&#208", 209},  // capital eth
    {"&#209", 165},  // capital N tilde
    {"&#210", 227},  // capital O grave
    {"&#211", 224},  // capital O acute
    {"&#212", 226},  // capital O circumflex
    {"&#213", 229},  // capital O tilde
    {"&#214", 153},  // capital O diaeresis
    {"&#215", 158},  // multiplication sign
    {"&#216", 157},  // capital O stroke
    {"&#217", 235},  // capital U grave
    {"&#218", 233},  // capital U acute
    {"&#219", 234},  // capital U circumflex
    {"&#220", 154},  // capital U diaeresis
    {"&#221", 237},  // capital Y acute
    {"&#222", 232},  // capital thorn
    {"&#223", 225},  // small sharp s
    {"&#224", 133},  // small a grave
    {"&#225", 160},  // small a acute
    {"&#226", 131},  // small a circumflex
    {"&#227", 198},  // small a tilde
    {"&#228", 132},  // small a diaeresis
    {"&#229", 134},  // small a ring above
    {"&#230", 145},  // small ae
    {"&#231", 135},  // small c cedilla
    {"&#232", 138},  // small e grave
    {"&#233", 130},  // small e acute
    {"&#234", 136},  // small e circumflex
    {"&#235", 137},  // small e diaeresis
    {"&#236", 141},  // small i grave
    {"&#237", 161},  // small i acute
    {"&#238", 140},  // small i circumflex
    {"&#239", 139},  // small i diaeresis
    {"&#240", 208},  // small eth
    {"&#241", 164},  // small n tilde
    {"&#242", 149},  // small o grave
    {"&#243", 162},  // small o acute
    {"&#244", 147},  // small o circumflex
    {"&#245", 228},  // small o tilde
    {"&#246", 148},  // small o diaeresis
    {"&#247", 246},  // division sign
    {"&#248", 155},  // small o stroke
    {"&#249", 151},  // small u grave
    {"&#250", 163},  // small u acute
    {"&#251", 150},  // small u circumflex
    {"&#252", 129},  // small u diaeresis
    {"&#253", 236},  // small y acute
    {"&#254", 231},  // small thorn
    {"&#255", 152},  // small y diaeresis
    {" ", 0},        // end row
};
static_assert(decimalEntityTable850[194].value == 0 && decimalEntityTable850[193].value != 0);

// The same codes and bytes as the decimal table, keyed in upper-case hexadecimal.
constexpr EntityRow hexEntityTable850[194 + 1] = {
    {"&#X9", 9},     // tab
    {"&#XA", 10},    // line feed
    {"&#X20", 32},   // space
    {"&#X21", 33},   // !
    {"&#X22", 34},   // "
    {"&#X23", 35},   // #
    {"&#X24", 36},   // $
    {"&#X25", 37},   // %
    {"&#X26", 38},   // &
    {"&#X27", 39},   // '
    {"&#X28", 40},   // (
    {"&#X29", 41},   // )
    {"&#X2A", 42},   // *
    {"&#X2B", 43},   // +
    {"&#X2C", 44},   // ,
    {"&#X2D", 45},   // -
    {"&#X2E", 46},   // .
    {"&#X2F", 47},   // /
    {"&#X30", 48},   // 0
    {"&#X31", 49},   // 1
    {"&#X32", 50},   // 2
    {"&#X33", 51},   // 3
    {"&#X34", 52},   // 4
    {"&#X35", 53},   // 5
    {"&#X36", 54},   // 6
    {"&#X37", 55},   // 7
    {"&#X38", 56},   // 8
    {"&#X39", 57},   // 9
    {"&#X3A", 58},   // :
    {"&#X3B", 59},   // ;
    {"&#X3C", 60},   // <
    {"&#X3D", 61},   // =
    {"&#X3E", 62},   // >
    {"&#X3F", 63},   // ?
    {"&#X40", 64},   // @
    {"&#X41", 65},   // A
    {"&#X42", 66},   // B
    {"&#X43", 67},   // C
    {"&#X44", 68},   // D
    {"&#X45", 69},   // E
    {"&#X46", 70},   // F
    {"&#X47", 71},   // G
    {"&#X48", 72},   // H
    {"&#X49", 73},   // I
    {"&#X4A", 74},   // J
    {"&#X4B", 75},   // K
    {"&#X4C", 76},   // L
    {"&#X4D", 77},   // M
    {"&#X4E", 78},   // N
    {"&#X4F", 79},   // O
    {"&#X50", 80},   // P
    {"&#X51", 81},   // Q
    {"&#X52", 82},   // R
    {"&#X53", 83},   // S
    {"&#X54", 84},   // T
    {"&#X55", 85},   // U
    {"&#X56", 86},   // V
    {"&#X57", 87},   // W
    {"&#X58", 88},   // X
    {"&#X59", 89},   // Y
    {"&#X5A", 90},   // Z
    {"&#X5B", 91},   // [
    {"&#X5C", 92},   // backslash
    {"&#X5D", 93},   // ]
    {"&#X5E", 94},   // ^
    {"&#X5F", 95},   // _
    {"&#X60", 96},   // `
    {"&#X61", 97},   // a
    {"&#X62", 98},   // b
    {"&#X63", 99},   // c
    {"&#X64", 100},  // d
    {"&#X65", 101},  // e
    {"&#X66", 102},  // f
    {"&#X67", 103},  // g
    {"&#X68", 104},  // h
    {"&#X69", 105},  // i
    {"&#X6A", 106},  // j
    {"&#X6B", 107},  // k
    {"&#X6C", 108},  // l
    {"&#X6D", 109},  // m
    {"&#X6E", 110},  // n
    {"&#X6F", 111},  // o
    {"&#X70", 112},  // p
    {"&#X71", 113},  // q
    {"&#X72", 114},  // r
    {"&#X73", 115},  // s
    {"&#X74", 116},  // t
    {"&#X75", 117},  // u
    {"&#X76", 118},  // v
    {"&#X77", 119},  // w
    {"&#X78", 120},  // x
    {"&#X79", 121},  // y
    {"&#X7A", 122},  // z
    {"&#X7B", 123},  // {
    {"&#X7C", 124},  // |
    {"&#X7D", 125},  // }
    {"&#X7E", 126},  // ~
    {"&#X95", 254},  // Windows bullet, shown as the black square
    {"&#XA0", 32},   // no-break space, shown as a space
    {"&#XA1", 173},  // inverted exclamation mark
    {"&#XA2", 189},  // cent sign
    {"&#XA3", 156},  // pound sign
    {"&#XA4", 207},  // currency sign
    {"&#XA5", 190},  // yen sign
    {"&#XA6", 221},  // broken bar
    {"&#XA7", 21},   // section sign, shown as control 21, which the display draws as the sign
    {"&#XA8", 249},  // diaeresis
    {"&#XA9", 184},  // copyright sign
    {"&#XAA", 166},  // feminine ordinal indicator
    {"&#XAB", 174},  // left-pointing double angle quotation mark
    {"&#XAC", 170},  // not sign
    {"&#XAD", 45},   // soft hyphen, shown as a hyphen-minus
    {"&#XAE", 169},  // registered sign
    {"&#XAF", 238},  // macron
    {"&#XB0", 248},  // degree sign
    {"&#XB1", 241},  // plus-minus sign
    {"&#XB2", 253},  // superscript two
    {"&#XB3", 252},  // superscript three
    {"&#XB4", 239},  // acute accent
    {"&#XB5", 230},  // micro sign
    {"&#XB6", 20},   // pilcrow sign, shown as control 20, which the display draws as the sign
    {"&#XB7", 250},  // middle dot
    {"&#XB8", 32},   // cedilla, shown as a space
    {"&#XB9", 251},  // superscript one
    {"&#XBA", 167},  // masculine ordinal indicator
    {"&#XBB", 175},  // right-pointing double angle quotation mark
    {"&#XBC", 172},  // vulgar fraction one quarter
    {"&#XBD", 171},  // vulgar fraction one half
    {"&#XBE", 243},  // vulgar fraction three quarters
    {"&#XBF", 168},  // inverted question mark
    {"&#XC0", 183},  // capital A grave
    {"&#XC1", 181},  // capital A acute
    {"&#XC2", 182},  // capital A circumflex
    {"&#XC3", 199},  // capital A tilde
    {"&#XC4", 142},  // capital A diaeresis
    {"&#XC5", 143},  // capital A ring above
    {"&#XC6", 146},  // capital ae
    {"&#XC7", 128},  // capital C cedilla
    {"&#XC8", 212},  // capital E grave
    {"&#XC9", 144},  // capital E acute
    {"&#XCA", 210},  // capital E circumflex
    {"&#XCB", 211},  // capital E diaeresis
    {"&#XCC", 222},  // capital I grave
    {"&#XCD", 214},  // capital I acute
    {"&#XCE", 215},  // capital I circumflex
    {"&#XCF", 216},  // capital I diaeresis
    {"&#XD0", 209},  // capital eth
    {"&#XD1", 165},  // capital N tilde
    {"&#XD2", 227},  // capital O grave
    {"&#XD3", 224},  // capital O acute
    {"&#XD4", 226},  // capital O circumflex
    {"&#XD5", 229},  // capital O tilde
    {"&#XD6", 153},  // capital O diaeresis
    {"&#XD7", 158},  // multiplication sign
    {"&#XD8", 157},  // capital O stroke
    {"&#XD9", 235},  // capital U grave
    {"&#XDA", 233},  // capital U acute
    {"&#XDB", 234},  // capital U circumflex
    {"&#XDC", 154},  // capital U diaeresis
    {"&#XDD", 237},  // capital Y acute
    {"&#XDE", 232},  // capital thorn
    {"&#XDF", 225},  // small sharp s
    {"&#XE0", 133},  // small a grave
    {"&#XE1", 160},  // small a acute
    {"&#XE2", 131},  // small a circumflex
    {"&#XE3", 198},  // small a tilde
    {"&#XE4", 132},  // small a diaeresis
    {"&#XE5", 134},  // small a ring above
    {"&#XE6", 145},  // small ae
    {"&#XE7", 135},  // small c cedilla
    {"&#XE8", 138},  // small e grave
    {"&#XE9", 130},  // small e acute
    {"&#XEA", 136},  // small e circumflex
    {"&#XEB", 137},  // small e diaeresis
    {"&#XEC", 141},  // small i grave
    {"&#XED", 161},  // small i acute
    {"&#XEE", 140},  // small i circumflex
    {"&#XEF", 139},  // small i diaeresis
    {"&#XF0", 208},  // small eth
    {"&#XF1", 164},  // small n tilde
    {"&#XF2", 149},  // small o grave
    {"&#XF3", 162},  // small o acute
    {"&#XF4", 147},  // small o circumflex
    {"&#XF5", 228},  // small o tilde
    {"&#XF6", 148},  // small o diaeresis
    {"&#XF7", 246},  // division sign
    {"&#XF8", 155},  // small o stroke
    {"&#XF9", 151},  // small u grave
    {"&#XFA", 163},  // small u acute
    {"&#XFB", 150},  // small u circumflex
    {"&#XFC", 129},  // small u diaeresis
    {"&#XFD", 236},  // small y acute
    {"&#XFE", 231},  // small thorn
    {"&#XFF", 152},  // small y diaeresis
    {" ", 0},        // end row
};
static_assert(hexEntityTable850[194].value == 0 && hexEntityTable850[193].value != 0);
