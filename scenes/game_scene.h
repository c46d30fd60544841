#pragma once

class Scene;

// The game screen: board, holders, score, controls and panels, and its managers.
void BuildGameScene(Scene& scene);
