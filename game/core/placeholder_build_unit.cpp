// Removed once the first game source exists.
