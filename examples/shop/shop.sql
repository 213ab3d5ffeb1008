-- The shop's catalogue, loaded when the program first starts without a database. Names are
-- UTF-8, as databases keep text; some hold characters that HTML must escape and some that
-- Windows-1252 has no byte for.
CREATE TABLE products (
  id     INTEGER PRIMARY KEY,
  name   TEXT NOT NULL,
  price  TEXT NOT NULL,
  origin TEXT NOT NULL
);

INSERT INTO products (id, name, price, origin) VALUES
  (1, 'Darjeeling first flush', '€ 12.50', 'Darjeeling, India'),
  (2, 'Earl Grey <extra bergamot>', '€ 8.90', 'Blended in Bristol'),
  (3, 'Tea & Biscuits box', '€ 15.00', 'Assorted'),
  (4, 'Genmaicha 玄米茶', '€ 9.40', 'Shizuoka, Japan'),
  (5, 'Rooibos "Cape Sunset"', '€ 7.20', 'Cederberg, South Africa'),
  (6, 'Assam ₹ 420 estate grade', '€ 11.00', 'Assam, India');
