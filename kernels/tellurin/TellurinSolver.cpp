// Tellurin's kernel: to be written.
