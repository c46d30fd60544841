#pragma once

class Main;
class SceneObject;

// The player's figures, normal and daily games side by side, and the day
// streak, as the store holds them when the menu opens.
SceneObject* BuildStatsPanel(SceneObject* canvas, Main& menu);
