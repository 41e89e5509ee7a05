// The media command layer and the sound player: the music and sound calls of the old
// desktop API, answered by FluidSynth / SDL_mixer in play and by recording fakes headless.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/clock.h"

namespace plat {

// Takes the command strings ("open midi\temporal.mid alias bgm", "play bgm notify",
// "status bgm mode", "seek bgm to start", "stop bgm", "close bgm") and answers them.
class MciLayer {
public:
    virtual ~MciLayer() = default;
    // 0 on success, a non-zero error code otherwise; `answer` receives the reply text.
    virtual unsigned mciSendStringA(const std::string& command, std::string* answer) = 0;
    // Same commands; a failure is reported on stderr, nothing is returned.
    void mciExecute(const std::string& command);
    // Why the last "open" was refused as not a playable piece ("" if it was not).
    const std::string& last_refusal() const { return last_refusal_; }
    // Every command received, in order (tests read it).
    const std::vector<std::string>& log() const { return log_; }
    void ClearLog() { log_.clear(); }

protected:
    std::vector<std::string> log_;
    std::string last_refusal_;
};

// Error codes of the old media interface that this layer returns.
constexpr unsigned MCIERR_UNRECOGNIZED_KEYWORD = 259;
constexpr unsigned MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr unsigned MCIERR_HARDWARE = 262;
constexpr unsigned MCIERR_INVALID_DEVICE_NAME = 263;  // the alias is not open
constexpr unsigned MCIERR_CANNOT_LOAD_DRIVER = 266;   // no audio device or no soundfont
constexpr unsigned MCIERR_MISSING_COMMAND_STRING = 267;
constexpr unsigned MCIERR_MISSING_PARAMETER = 273;
constexpr unsigned MCIERR_FILE_NOT_FOUND = 275;
constexpr unsigned MCIERR_DUPLICATE_ALIAS = 289;
constexpr unsigned MCIERR_NO_CLOSING_QUOTE = 294;
constexpr unsigned MCIERR_INVALID_FILE = 296;

// Resolves the game path named in an "open" command to a real file.
using PathResolver = std::function<std::string(const std::string&)>;

class MusicOutput;

// FluidSynth with a soundfont, mixed into the SDL audio stream (or into `out`). The soundfont
// is read after this returns; a piece's presets are loaded as it opens, and it plays once
// they are. When no audio device or no soundfont is available it prints one line on stderr
// and every "open" fails (the game goes on silently); a soundfont found damaged only as it
// is read says so then, and the pieces play silently for as long as they last.
// One real device at a time: it owns the music hook of the shared audio output.
constexpr const char* kDefaultSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
std::unique_ptr<MciLayer> MakeFluidSynthMci(PathResolver resolve,
                                            const std::string& soundfont = kDefaultSoundfont,
                                            std::shared_ptr<MusicOutput> out = nullptr);
// Debian's General MIDI soundfont (the default-GM.sf2, then the default-GM.sf3 alternative),
// else kDefaultSoundfont.
std::string DefaultSoundfont();
// Headless: knows the length of a piece from its tempo map and answers "stopped" once
// that much time of `clock` has passed since play or seek.
std::unique_ptr<MciLayer> MakeVirtualMci(PathResolver resolve, const Clock& clock);
// The window's music: FluidSynth when it can be heard; without an audio device or a soundfont,
// a silent stand-in on `clock` (as the virtual device, keeping no log), so scenes that wait for
// a piece to end still take its length.
std::unique_ptr<MciLayer> MakeMusicDevice(PathResolver resolve, const Clock& clock,
                                          const std::string& soundfont = kDefaultSoundfont);

// A piece that ends sooner is played, and reported playing, for this long: a looping piece
// never restarts more often.
constexpr int kShortestRunMs = 1000;

// A Standard MIDI File as the synthesiser's player will play it (a longer header cut to six
// bytes, chunks of other kinds left out), when that player accepts it and it does not end in
// silence within a second. Throws std::runtime_error("MIDI file: reason") otherwise.
std::vector<unsigned char> PlayableMidi(const std::vector<unsigned char>& smf);
// The same judge's length in milliseconds: how long the player takes to its last tick.
// Throws as PlayableMidi does, and for a piece longer than an hour.
double MidiLengthMs(const std::vector<unsigned char>& smf);

constexpr unsigned SND_ASYNC = 1;
constexpr unsigned SND_LOOP = 8;

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // A null path stops the current sound. One sound at a time; a new one cuts the old.
    // A missing file plays a short built-in beep.
    virtual void sndPlaySoundA(const char* path, unsigned flags) = 0;
    // A call made while nothing may sound (a resume running the scene to its page): kept
    // where calls are kept, never played.
    virtual void Silent(const char* path, unsigned flags) { (void)path, (void)flags; }
    // A sound that ends by itself is still playing.
    virtual bool Playing() const { return false; }
    struct Call {
        std::string path;  // "" for a stop
        unsigned flags;
    };
    const std::vector<Call>& calls() const { return calls_; }

protected:
    std::vector<Call> calls_;
};

std::unique_ptr<SoundPlayer> MakeMixerSoundPlayer(PathResolver resolve);
std::unique_ptr<SoundPlayer> MakeRecordingSoundPlayer();

}  // namespace plat
