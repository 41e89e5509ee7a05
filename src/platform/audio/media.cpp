/*
 * Parses media command strings and carries them out on pieces of music held by a device.
 * ParseMciCommand splits a string into a verb, a device name and, for open, a file name.
 * MciDevice::mciSendStringA logs the command, parses it and routes it to the subclass's Play,
 * IsPlaying, SeekToStart or Stop hooks, looking pieces up by lowercased device name. OpenFile
 * resolves the game path, reads the file, has PlayableMidi judge it and, when the subclass asks,
 * measures its length before handing the bytes to the subclass's Open. Every open first clears
 * last_refusal_, which is set again only when the judge refuses the file.
 */
#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/files/files.h"
#include "platform/audio/mci_device.h"

namespace plat {

namespace {

// A music file larger than this is not a piece of this game; refusing it keeps a damaged
// or wrong file from being read whole into memory.
constexpr size_t kMaxPieceBytes = 16 << 20;

// Only ASCII letters change, so keywords and device names match without regard to case.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// Splits on whitespace, and a double-quoted run becomes one token. A quote inside a bare word is
// not special: ab"c d" gives the tokens ab"c and d". An empty pair "" gives an empty token.
unsigned Tokenize(const std::string& text, std::vector<std::string>* tokens) {
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '"') {
            size_t end = text.find('"', i + 1);
            // Tokens found before the unclosed quote stay in the vector.
            if (end == std::string::npos) return MCIERR_NO_CLOSING_QUOTE;
            tokens->push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = text.find_first_of(" \t\r\n", i);
            if (end == std::string::npos) end = text.size();
            tokens->push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return 0;
}

// Only used for the stderr message. A code not listed here prints as "error".
std::string ErrorText(unsigned code) {
    switch (code) {
        case MCIERR_UNRECOGNIZED_KEYWORD: return "unknown keyword";
        case MCIERR_UNRECOGNIZED_COMMAND: return "unknown command";
        case MCIERR_HARDWARE: return "device failure";
        case MCIERR_INVALID_DEVICE_NAME: return "the device is not open";
        case MCIERR_CANNOT_LOAD_DRIVER: return "no music device";
        case MCIERR_MISSING_COMMAND_STRING: return "empty command";
        case MCIERR_MISSING_PARAMETER: return "a parameter is missing";
        case MCIERR_FILE_NOT_FOUND: return "file not found";
        case MCIERR_DUPLICATE_ALIAS: return "the alias is already open";
        case MCIERR_NO_CLOSING_QUOTE: return "missing closing quote";
        case MCIERR_INVALID_FILE: return "not a MIDI file";
        default: return "error";
    }
}

}  // namespace

// For example, "Play BGM Notify" gives kPlay with device "BGM" and returns 0.
unsigned ParseMciCommand(const std::string& text, MciCommand* out) {
    std::vector<std::string> tok;
    if (unsigned err = Tokenize(text, &tok)) return err;
    if (tok.empty()) return MCIERR_MISSING_COMMAND_STRING;

    static const std::pair<const char*, MciCommand::Verb> kVerbs[] = {
        {"open", MciCommand::kOpen}, {"play", MciCommand::kPlay}, {"status", MciCommand::kStatus},
        {"seek", MciCommand::kSeek}, {"stop", MciCommand::kStop}, {"close", MciCommand::kClose}};
    std::string verb = Lower(tok[0]);
    bool known = false;
    for (const auto& [name, v] : kVerbs) {
        if (verb == name) {
            out->verb = v;
            known = true;
        }
    }
    if (!known) return MCIERR_UNRECOGNIZED_COMMAND;
    // Every verb needs a device name after it.
    if (tok.size() < 2) return MCIERR_MISSING_PARAMETER;

    // What follows the device name: keyword pairs for open, one fixed phrase for
    // status and seek, nothing else (but "notify") for the rest.
    std::vector<std::string> rest;
    // "notify" is dropped wherever it appears, and the remaining words are lowercased for
    // comparison.
    for (size_t i = 2; i < tok.size(); ++i) {
        if (Lower(tok[i]) != "notify") rest.push_back(Lower(tok[i]));
    }
    switch (out->verb) {
        case MciCommand::kOpen: {
            out->element = tok[1];
            out->device = tok[1];
            // Original case is kept here so the alias value keeps it.
            std::vector<std::string> raw;
            for (size_t i = 2; i < tok.size(); ++i) {
                if (Lower(tok[i]) != "notify") raw.push_back(tok[i]);
            }
            // Keywords come in pairs, and the value of "type" is ignored. For "open x.mid type
            // sequencer alias bgm", the device is "bgm" and the element is "x.mid". A key without
            // a value gives a missing parameter.
            for (size_t i = 0; i < raw.size(); i += 2) {
                std::string key = Lower(raw[i]);
                if (key != "alias" && key != "type") return MCIERR_UNRECOGNIZED_KEYWORD;
                if (i + 1 >= raw.size()) return MCIERR_MISSING_PARAMETER;
                if (key == "alias") out->device = raw[i + 1];
            }
            return 0;
        }
        case MciCommand::kStatus:
            out->device = tok[1];
            if (rest.empty()) return MCIERR_MISSING_PARAMETER;
            if (rest.size() != 1 || rest[0] != "mode") return MCIERR_UNRECOGNIZED_KEYWORD;
            return 0;
        case MciCommand::kSeek:
            out->device = tok[1];
            if (rest.empty()) return MCIERR_MISSING_PARAMETER;
            if (rest.size() != 2 || rest[0] != "to" || rest[1] != "start") return MCIERR_UNRECOGNIZED_KEYWORD;
            return 0;
        default:
            out->device = tok[1];
            // play, stop and close take nothing after the device name.
            return rest.empty() ? 0 : MCIERR_UNRECOGNIZED_KEYWORD;
    }
}

void MciLayer::mciExecute(const std::string& command) {
    if (unsigned err = mciSendStringA(command, nullptr)) {
        std::fprintf(stderr, "vesari: media command \"%s\" failed: %s (%u)\n", command.c_str(),
                     ErrorText(err).c_str(), err);
    }
}

unsigned MciDevice::mciSendStringA(const std::string& command, std::string* answer) {
    // The watch timer asks for the status every millisecond: keep one line per run of them.
    if (keep_log_ && !(log_.size() > 0 && log_.back() == command && command.rfind("status", 0) == 0))
        log_.push_back(command);
    if (answer) answer->clear();
    MciCommand cmd;
    if (unsigned err = ParseMciCommand(command, &cmd)) return err;

    // "BGM" and "bgm" name the same open piece.
    std::string key = Lower(cmd.device);
    if (cmd.verb == MciCommand::kOpen) {
        last_refusal_.clear();
        // An alias that is already open stays open with its piece unchanged.
        if (open_.count(key)) return MCIERR_DUPLICATE_ALIAS;
        std::unique_ptr<Piece> piece;
        if (unsigned err = OpenFile(cmd.element, &piece)) return err;
        open_[key] = std::move(piece);
        return 0;
    }
    auto it = open_.find(key);
    if (it == open_.end()) return MCIERR_INVALID_DEVICE_NAME;
    Piece& piece = *it->second;
    switch (cmd.verb) {
        case MciCommand::kPlay: return Play(piece);
        case MciCommand::kStatus:
            if (answer) *answer = IsPlaying(piece) ? "playing" : "stopped";
            return 0;
        case MciCommand::kSeek: return SeekToStart(piece);
        case MciCommand::kStop: return Stop(piece);
        // Erasing the entry destroys the piece, so the alias can be opened again.
        case MciCommand::kClose: open_.erase(it); return 0;
        // kOpen returned above, so this case is never reached.
        case MciCommand::kOpen: break;
    }
    return MCIERR_UNRECOGNIZED_COMMAND;
}

unsigned MciDevice::OpenFile(const std::string& game_path, std::unique_ptr<Piece>* piece) {
    std::string path;
    try {
        // Any exception the resolver throws counts as a missing file.
        path = resolve_(game_path);
    } catch (const std::exception&) {
        return MCIERR_FILE_NOT_FOUND;
    }
    std::vector<unsigned char> smf;
    try {
        // Files larger than kMaxPieceBytes are refused here and end up as MCIERR_INVALID_FILE.
        smf = ReadRegularFile(path, kMaxPieceBytes, game_path);
    } catch (const PlatformError& e) {
        // Missing is "not found"; anything else there (a folder, a giant) is not a piece.
        return e.number() == kFileNotFound || e.number() == kPathNotFound ? MCIERR_FILE_NOT_FOUND
                                                                          : MCIERR_INVALID_FILE;
    }
    // The synthesiser's player judges the piece, for the headless device as for the real one.
    double length_ms = 0;
    try {
        smf = PlayableMidi(smf);
        // A piece is never shorter than kShortestRunMs. A piece measured at 300 ms gets a length
        // of 1000.
        if (NeedsLength()) length_ms = std::max(MidiLengthMs(smf), double(kShortestRunMs));
    } catch (const std::exception& e) {
        // The judge's reason is kept for last_refusal().
        last_refusal_ = e.what();
        return MCIERR_INVALID_FILE;
    }
    // The subclass receives the tidied bytes, not the file as it was read.
    return Open(game_path, std::move(smf), length_ms, piece);
}

}  // namespace plat
