// Keeps the SDL backend library non-empty while it has no sources of its own.
