#pragma once
// The functions of tavlo_web.js, as C sees them. Texts cross as pointer and byte length;
// a text coming back is a malloc'd buffer the caller frees (see TakeJsText).
#include <cstdint>
#include <string>

extern "C" {
void tavlo_web_init(void* ctx, int pixelBudget);
void tavlo_web_want_audio(int sampleRate);
int tavlo_web_audio_running();
void tavlo_web_set_multitouch(int on);
int tavlo_web_page_hidden();
double tavlo_web_now();
// Whether the page's address has the query parameter `name` (?name or ?name=...).
int tavlo_web_query_has(const char* name);
// The value of the query parameter `name` ("" when it has none or is absent).
char* tavlo_web_query_value(const char* name, int* len);
// The game quits: the page stops taking the back gesture and goes back past itself.
void tavlo_web_leave();
void tavlo_web_frame_size(int* width, int* height);
// Rows [y0, y1) changed since the frame before; the rest may be kept.
void tavlo_web_present(const uint8_t* rgba, int width, int height, int y0, int y1);
// The frame's CPU milliseconds, and of them the scene's step (the rest is drawing and
// showing it).
void tavlo_web_publish_frame_ms(double ms, double stepMs);
char* tavlo_web_language(int* len);
void tavlo_web_open_url(const char* url, int len);
// navigator.vibrate, where there is one.
void tavlo_web_vibrate(int milliseconds);
// Takes (1) or releases (0) a screen wake lock; taken again when the page shows again.
void tavlo_web_keep_screen_on(int on);
char* tavlo_web_storage_get(const char* key, int keyLen, int* len);
char* tavlo_web_storage_set(const char* key, int keyLen, const char* value, int valueLen, int* len);
char* tavlo_web_storage_remove(const char* key, int keyLen, int* len);
char* tavlo_web_storage_keys(int* len);
void tavlo_text_metrics(float size, int bold, const char* language, float* ascent, float* descent);
float tavlo_text_measure(const char* text, int len, float size, int bold, int rtl,
                         const char* language);
void tavlo_text_rasterize(const char* text, int len, float size, int bold, int rtl,
                          const char* language, uint8_t* out, int width, int height, float x,
                          float baseline);
void tavlo_web_console(int level, const char* text, int len);
void tavlo_web_test_line(int level, const char* text, int len);
}

namespace tavlo::web {

// Takes ownership of a text made by the JavaScript side.
std::string TakeJsText(char* ptr, int len);

inline int Len(size_t n) {
  return static_cast<int>(n);
}

}  // namespace tavlo::web
