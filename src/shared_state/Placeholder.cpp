// Defines one global integer, initialised to zero, and nothing else.
int melodex_game_placeholder = 0;
