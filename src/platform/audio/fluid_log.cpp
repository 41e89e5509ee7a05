/*
 * Keeps the latest FluidSynth panic, error or warning, and GLib warnings or worse, in one slot
 * guarded by a mutex. Each new message replaces the one before, and TakeFluidLog empties the slot
 * as it returns it.
 */
#include "platform/audio/fluid_log.h"

#include <fluidsynth.h>
#include <glib.h>

#include <mutex>

namespace plat {

namespace {

std::mutex g_log_mutex;
std::string g_last_log;

void Keep(const char* message) {
    std::lock_guard<std::mutex> lock(g_log_mutex);
    // A null message is kept as empty text.
    g_last_log = message ? message : "";
}

void KeepLog(int, const char* message, void*) { Keep(message); }

// FluidSynth's DLS reader, tried on a soundfont its own reader refused, complains through GLib.
void KeepGlibLog(const gchar*, GLogLevelFlags level, const gchar* message, gpointer) {
    if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) Keep(message);
}

}  // namespace

void CaptureFluidLog() {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN}) fluid_set_log_function(level, KeepLog, nullptr);
    // Null handlers make FluidSynth drop its info and debug messages.
    for (int level : {FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    // This replaces GLib's default handler for every domain, so messages below warning level are
    // dropped.
    g_log_set_default_handler(KeepGlibLog, nullptr);
}

std::string TakeFluidLog() {
    std::lock_guard<std::mutex> lock(g_log_mutex);
    std::string s;
    s.swap(g_last_log);
    return s;
}

}  // namespace plat
