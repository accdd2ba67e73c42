// The window-free logic of the figures view lives in this folder.
