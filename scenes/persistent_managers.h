#pragma once

class AudioManager;

// Creates, in scene order, the Config object and the process-wide managers
// (Ad, AnalyticsInit, AudioManager with its players), so that whichever scene
// the app opens with has them. Copies made by a later scene remove themselves.
// Returns this scene's audio manager, so the scene can hand it its toggles.
AudioManager* BuildPersistentManagers();
