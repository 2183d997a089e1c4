# Words the female narrator says as spelt here, not as the lexicon has them:
# "word [pos] : phones", in the lexicon's phones, vowels with their stress.
# Each was kept only where the recogniser's report heard it more often.
#
# "chin" with a held vowel: said short, it is heard as "chan" (0 of 6), held, 6 of 6.
chin : ch ih1 ih1 n
