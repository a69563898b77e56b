// What the module's exports share: how a function is exported, and the one buffer every text goes
// back in, valid until the next call that returns text.
#pragma once

#include <string>
#include <string_view>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#define TARVEX_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define TARVEX_EXPORT extern "C"
#endif

// The reply being written, or last written.
std::string& replyBuffer();

// {"ok":false,"error":<message>} as the reply.
const char* failureReply(std::string_view message);
