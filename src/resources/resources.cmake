# Compiled-in resources (pictures, icon font, translations) are added here.
