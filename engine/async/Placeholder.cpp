// Defines one global integer, initialised to zero, and no functions.
int melodex_async_placeholder = 0;
