# Words the male narrator says as spelt here, not as the lexicon has them:
# "word [pos] : phones", in the lexicon's phones, vowels with their stress.
# Each was kept only where the recogniser's report heard it more often.
#
# "pig" with a held vowel: said short, it is heard as "big" (2 of 7), held, 6 of 7.
pig : p ih1 ih1 g
# "chin" with a held vowel, as for the female voice: the refrain's words around it are heard better too.
chin : ch ih1 ih1 n
