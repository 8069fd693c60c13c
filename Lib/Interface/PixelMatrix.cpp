// The pixel matrix: filled in by the imaging work.
