// Ostrel's kernel: to be written.
