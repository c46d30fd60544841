#pragma once

class Scene;

// The menu: title, the pulsing play button, the tutorial button, the settings
// and how-to-play panels and the loading panel, with its controller Main.
void BuildMenuScene(Scene& scene);
