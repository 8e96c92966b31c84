#pragma once
// The browser page around the game (the browser build only; see web/).
#ifdef __EMSCRIPTEN__
extern "C" {
// Copies the save folder into the browser's storage; after every commit of the save.
void volley_web_persist();
// The same copy after a change of other files of the save folder (the ranking's queue).
void volley_web_store_files();
// Tells the page a frame is shown, and how many game frames have run.
void volley_web_frame_shown(double game_frames);
// Plays a kept replay in the page's own place: the save is stored, then the page opens
// again on the replay (WATCH on the ranking page).
void volley_web_watch(const char* replay_file);
}
#endif
