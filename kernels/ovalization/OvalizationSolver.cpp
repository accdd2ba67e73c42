// Ovalization's kernel: to be written.
