#pragma once
#include <string>
#include <vector>

inline constexpr int SYNTH_RATE = 44100;

// The game's sounds, made by the program: mono samples in [-1, 1] for a clip
// name ("click", "drag", "drop", "line_clear", "match", "match_0".."match_6"
// rising in pitch, "new_best", "out_of_moves", "music"). Unknown names get a
// soft blip. "music" loops seamlessly: its end runs into its start.
std::vector<float> SynthesiseClip(const std::string& name, int sampleRate = SYNTH_RATE);
