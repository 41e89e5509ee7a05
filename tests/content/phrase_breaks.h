// Judges where a row of Japanese text may end, with a morphological analyser (MeCab and its
// IPA dictionary, run as a command): after punctuation or between phrases (bunsetsu), never
// inside a word, between a word and its particle or ending, inside a compound noun or a
// number, inside a compound verb or a Latin word.
#pragma once
#include <string>
#include <vector>

namespace phrase {

// One word as the analyser cut it: characters [begin, end) of its line.
struct Morph {
    int begin = 0, end = 0;
    std::string surface, pos, sub, form, base;  // part of speech, its subclass, conjugated form, base form
};

// Analyses each line (a single row of text, no line feeds). False, with the reason, when the
// analyser or its dictionary cannot be run.
bool Analyse(const std::vector<std::string>& lines, std::vector<std::vector<Morph>>* out, std::string* error);

// The characters of a UTF-8 string.
std::vector<std::string> Chars(const std::string& s);

// Why a row that the renderer wrapped must not start at character `i` of `chars`; "" when it may.
std::string WrapFault(const std::vector<std::string>& chars, const std::vector<Morph>& morphs, int i);

// Why the text must not be broken by hand between `before` and `after`, each analysed on its
// own; "" when it may. A hand break may split a compound (a heading's number from its title),
// but still never a word from its particle or ending.
std::string HandBreakFault(const std::vector<Morph>& before, const std::vector<Morph>& after);

}  // namespace phrase
