/*
 * Runs MeCab over the given lines, turns its output into one list of Morph per line, and judges
 * whether a row may break at a given point. Analyse writes the lines to a temporary file, pipes it
 * through the analyser, and counts character offsets with Chars, so Morph begin and end index the
 * same character vectors that WrapFault receives. WrapFault checks a renderer's wrap point against
 * the morphs around that character. HandBreakFault checks only the last morph before a manual
 * break and the first one after it.
 */
#include "content/phrase_breaks.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace phrase {
namespace {

// The UTF-8 dictionary by path: the system's default may be another dictionary.
const char* const kDictionary = "/var/lib/mecab/dic/ipadic-utf8";

// Splits on the separator, but getline drops a trailing empty field: "a,,b" gives three fields,
// "a," gives one, and "" gives none.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(s);
    while (std::getline(in, field, sep)) out.push_back(field);
    return out;
}

bool IsLatin(const std::string& c) {
    if (c.size() == 1) return std::isalnum(static_cast<unsigned char>(c[0])) || c == "." || c == "/" || c == "_";
    // Full-width digits, Latin letters and the full stop: U+FF0E..FF3A, FF41..FF5A.
    if (c.size() != 3 || static_cast<unsigned char>(c[0]) != 0xEF) return false;
    // Decodes a three-byte UTF-8 sequence; for example EF BC 90 gives 0xF000 | 0xF00 | 0x10 =
    // 0xFF10, the full-width zero.
    const int cp = ((c[0] & 0x0F) << 12) | ((c[1] & 0x3F) << 6) | (c[2] & 0x3F);
    return (cp >= 0xFF0E && cp <= 0xFF3A) || (cp >= 0xFF41 && cp <= 0xFF5A);
}

// Particles, auxiliaries, suffixes and dependent words lean on the word before them.
bool LeansBack(const Morph& m) {
    return m.pos == "助詞" || m.pos == "助動詞" || m.pos == "フィラー" || m.sub == "接尾" || m.sub == "非自立";
}

std::string Quote(const Morph& m) { return "「" + m.surface + "」"; }

}  // namespace

std::vector<std::string> Chars(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // The lead byte alone sets the length, so a continuation byte counts as a two-byte lead,
        // and a truncated final sequence gives a shorter substr.
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool Analyse(const std::vector<std::string>& lines, std::vector<std::vector<Morph>>* out, std::string* error) {
    // Sizes the output to one entry per input line before any failure, so callers always get the
    // right shape.
    out->assign(lines.size(), {});
    if (!std::filesystem::exists(kDictionary)) {
        *error = std::string("the MeCab dictionary ") + kDictionary +
                 " is missing (packages mecab and mecab-ipadic-utf8: scripts/install-deps --test)";
        return false;
    }
    char path[] = "/tmp/phrase-breaks-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        *error = "cannot make a temporary file for the analyser";
        return false;
    }
    // Only the unique name is needed; the file is reopened by path and closed at the end of the
    // block so it is flushed before mecab reads it.
    close(fd);
    {
        std::ofstream f(path);
        for (const std::string& l : lines) f << l << '\n';
    }
    // stderr is merged into the captured text so that a failure message can be quoted in the
    // error.
    const std::string command = std::string("mecab -d ") + kDictionary + " < " + path + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string text;
    if (p) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    }
    const int status = p ? pclose(p) : -1;
    std::remove(path);
    if (status != 0) {
        *error = "mecab failed (package mecab: scripts/install-deps --test): " + text.substr(0, 200);
        return false;
    }
    std::size_t line = 0;
    int pos = 0;
    // MeCab ends each input line with an EOS row, so `line` counts EOS rows; rows after the last
    // expected line are ignored.
    for (const std::string& row : Split(text, '\n')) {
        if (row == "EOS") {
            ++line;
            pos = 0;
            continue;
        }
        const std::size_t tab = row.find('\t');
        if (tab == std::string::npos || line >= lines.size()) continue;
        Morph m;
        m.surface = row.substr(0, tab);
        const std::vector<std::string> f = Split(row.substr(tab + 1), ',');
        m.pos = f.size() > 0 ? f[0] : "";
        m.sub = f.size() > 1 ? f[1] : "";
        m.form = f.size() > 5 ? f[5] : "";
        m.base = f.size() > 6 ? f[6] : "";
        m.begin = pos;
        // Offsets count characters, not bytes: a surface of two three-byte kanji advances pos by
        // 2.
        pos += int(Chars(m.surface).size());
        m.end = pos;
        (*out)[line].push_back(m);
    }
    if (line != lines.size()) {
        *error = "mecab answered " + std::to_string(line) + " lines for " + std::to_string(lines.size());
        return false;
    }
    return true;
}

std::string WrapFault(const std::vector<std::string>& chars, const std::vector<Morph>& morphs, int i) {
    // A row can start only at an interior character; 0 or the end is never a fault.
    if (i <= 0 || i >= int(chars.size())) return "";
    if (IsLatin(chars[i - 1]) && IsLatin(chars[i])) return "splits a Latin word or number";
    std::size_t k = 0;
    while (k < morphs.size() && morphs[k].end <= i) ++k;
    if (k >= morphs.size()) return "";
    const Morph& b = morphs[k];
    if (b.begin != i) return "splits the word " + Quote(b);
    if (k == 0) return "";
    const Morph& a = morphs[k - 1];
    if (LeansBack(b)) {
        // A particle straight after a full stop, a comma or a space may start a row.
        if (a.sub == "句点" || a.sub == "読点" || a.sub == "空白") return "";
        return "parts " + Quote(a) + " from its particle or ending " + Quote(b);
    }
    // After any mark except an opening bracket, a break is allowed.
    if (a.pos == "記号" && a.sub != "括弧開") return "";
    if (a.pos == "接頭詞") return "parts the prefix " + Quote(a) + " from " + Quote(b);
    if (b.pos == "記号") return b.sub == "括弧開" ? "" : "puts the mark " + Quote(b) + " at a row's start";
    if (a.pos == "名詞" && b.pos == "名詞") return "splits the compound or number " + Quote(a) + Quote(b);
    // rfind with position 0 tests whether the conjugated form starts with 連用.
    if (a.pos == "動詞" && b.pos == "動詞" && a.form.rfind("連用", 0) == 0)
        return "splits the compound verb " + Quote(a) + Quote(b);
    if (a.pos == "名詞" && a.sub == "サ変接続" && (b.base == "する" || b.base == "できる"))
        return "parts " + Quote(a) + " from " + Quote(b);
    return "";
}

std::string HandBreakFault(const std::vector<Morph>& before, const std::vector<Morph>& after) {
    if (before.empty() || after.empty()) return "";
    const Morph& a = before.back();
    const Morph& b = after.front();
    const std::vector<std::string> ca = Chars(a.surface), cb = Chars(b.surface);
    if (IsLatin(ca.back()) && IsLatin(cb.front())) return "splits a Latin word or number";
    // Unlike WrapFault, a trailing space does not allow a particle to start the next part, and
    // compound nouns and marks are not checked.
    if (a.sub == "句点" || a.sub == "読点") return "";
    if (LeansBack(b)) return "parts " + Quote(a) + " from its particle or ending " + Quote(b);
    if (a.pos == "接頭詞") return "parts the prefix " + Quote(a) + " from " + Quote(b);
    return "";
}

}  // namespace phrase
