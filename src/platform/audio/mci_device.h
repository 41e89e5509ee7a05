// What the real and the virtual music device share: the command parser and the table of
// open aliases. A device only says how to open, play, stop and query one piece.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/media.h"

namespace plat {

struct MciCommand {
    enum Verb { kOpen, kPlay, kStatus, kSeek, kStop, kClose };
    Verb verb = kOpen;
    std::string device;   // the alias; for "open" the alias to give the new piece
    std::string element;  // "open": the game path of the file
};

// Parses one command string; 0 or an MCIERR_ code. Verbs and keywords ignore case, a
// quoted file name may hold spaces, "notify" is accepted (and means nothing: no window).
unsigned ParseMciCommand(const std::string& text, MciCommand* out);

class MciDevice : public MciLayer {
public:
    unsigned mciSendStringA(const std::string& command, std::string* answer) final;

protected:
    class Piece {
    public:
        virtual ~Piece() = default;
    };
    MciDevice(PathResolver resolve, bool keep_log) : resolve_(std::move(resolve)), keep_log_(keep_log) {}
    // A derived destructor calls this while its own resources still exist.
    void CloseAll() { open_.clear(); }

    // Whether Open needs the piece's length (measuring it plays the whole piece silently).
    virtual bool NeedsLength() const = 0;
    // `smf`, from the game path `name`, has been judged playable; `length_ms` is its length
    // (at least kShortestRunMs) when NeedsLength().
    virtual unsigned Open(const std::string& name, std::vector<unsigned char> smf, double length_ms,
                          std::unique_ptr<Piece>* piece) = 0;
    virtual unsigned Play(Piece& piece) = 0;
    virtual bool IsPlaying(Piece& piece) = 0;
    virtual unsigned SeekToStart(Piece& piece) = 0;
    virtual unsigned Stop(Piece& piece) = 0;

private:
    unsigned OpenFile(const std::string& game_path, std::unique_ptr<Piece>* piece);

    PathResolver resolve_;
    bool keep_log_;
    std::map<std::string, std::unique_ptr<Piece>> open_;  // by lower-case alias
};

// The virtual device without its command log: the stand-in for a synthesiser that cannot be heard.
std::unique_ptr<MciLayer> MakeTimedMci(PathResolver resolve, const Clock& clock);

}  // namespace plat
