#pragma once

class Engine;

// Registers the game's scenes, pictures, sounds and resource templates with
// the engine. Call once, before the first scene is opened.
void RegisterGameContent(Engine& engine);

// The scene a launch opens.
inline constexpr const char* FIRST_SCENE = "Main";
