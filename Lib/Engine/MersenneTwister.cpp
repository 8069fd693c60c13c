// The random generator: filled in by the computer-player work.
