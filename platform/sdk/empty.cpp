// Nothing: the one source of the rooms' floor checks, shared libraries
// whose code is the whole archive of their room.
