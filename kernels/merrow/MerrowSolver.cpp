// Merrow's kernel: to be written.
