// The game controller: filled in by the controller work.
