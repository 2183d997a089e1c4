# Words the male narrator says as spelt here, not as the lexicon has them:
# "word [pos] : phones", in the lexicon's phones, vowels with their stress.
# Each was kept only where the recogniser's report heard it more often.
#
# "pig" with a held vowel: said short, it is heard as "big" (2 of 7), held, 6 of 7.
pig : p ih1 ih1 g
# "chin" with a held vowel, as for the female voice: the refrain's words around it are heard better too.
chin : ch ih1 ih1 n
# "bricks" with a breath of a vowel after the "b", as the female narrator's:
# his "br" with the short "i" is heard as "breaks" (0 of 1, in 3 of 4 runs
# with other random draws of the voice; so, 1 of 1 in all 4).
bricks : b er0 ih1 k s
# "in" with a held vowel: at the refrain's ends ("let me come in", "your
# house in") it was heard as "and", "him" or "been"; held, pages 6-8 lose 6
# words fewer of 236 (over 4 runs) and "in" elsewhere keeps.
in : ih1 ih1 n
# "huffed" with a held vowel: said short, "he huffed" is heard as "he left"
# (3 of 3 pages); held, 12 of 12 over 4 runs.
huffed : hh ah1 ah1 f t
# "growled" with a held "l": after the refrain's "in" it was heard as
# "grenoble" or "proud old" and took "the" with it; held, pages 6-8 lose
# 4-5 words fewer of 236 in each of 3 runs with other random draws.
growled : g r aw1 l l d
# "pigs" with the held vowel of his "pig": "cried the pigs" was heard as
# "cried the papers" (2 words fewer missed on page 5 in 1 of 3 runs, none more).
pigs : p ih1 ih1 g z
